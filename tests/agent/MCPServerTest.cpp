#include "agent/MCPServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
// Captures what the server writes and answers relays with a scripted reply.
struct Harness {
    QList<QByteArray> out;
    QList<QByteArray> requests;
    std::optional<QByteArray> answer;
    int progressCalls = 0;
    MCPServer::Io saved = MCPServer::io();

    Harness() {
        MCPServer::io().write = [this](const QList<QByteArrayView>& pieces) {
            QByteArray line;
            for (QByteArrayView piece : pieces) line += piece;
            out << line;
        };
        MCPServer::io().relay = [this](const QByteArray& request, const std::function<void()>& progress) {
            requests << request;
            for (int i = 0; i < progressCalls; ++i) progress();
            return answer;
        };
    }
    ~Harness() { MCPServer::io() = saved; }

    QJsonObject only() const {
        EXPECT_EQ(out.size(), 1);
        EXPECT_TRUE(out.value(0).endsWith('\n'));
        EXPECT_EQ(out.value(0).count('\n'), 1);
        return QJsonDocument::fromJson(out.value(0)).object();
    }
};

QString text(const QJsonObject& result) {
    return result.value("content").toArray().at(0).toObject().value("text").toString();
}
}  // namespace

TEST(MCPServer, LinesThatAreNoRequestGetNoAnswer) {
    for (const char* line : {"", "not json", "[{\"id\":1,\"method\":\"ping\"}]", "42",
                             "{\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}",
                             "{\"method\":\"tools/call\",\"params\":{\"name\":\"duzivo_latest\"}}"}) {
        Harness h;
        MCPServer::handleLine(line);
        EXPECT_TRUE(h.out.isEmpty()) << line;
        EXPECT_TRUE(h.requests.isEmpty()) << line;
    }
}

TEST(MCPServer, InitializeEchoesAStringVersionAndNamesTheServer) {
    struct Case {
        const char* params;
        const char* version;
    } cases[] = {
        {"{\"protocolVersion\":\"2024-11-05\"}", "2024-11-05"},
        {"{\"protocolVersion\":\"\"}", ""},
        {"{\"protocolVersion\":5}", "2025-06-18"},
        {"[]", "2025-06-18"},
    };
    for (const Case& c : cases) {
        Harness h;
        MCPServer::handleLine(QByteArray("{\"id\":\"a\",\"method\":\"initialize\",\"params\":") + c.params + "}\r");
        const QJsonObject reply = h.only();
        EXPECT_EQ(reply.value("id").toString(), "a");
        const QJsonObject result = reply.value("result").toObject();
        EXPECT_EQ(result.value("protocolVersion").toString(), c.version) << c.params;
        EXPECT_EQ(result.value("serverInfo").toObject().value("name").toString(), "dovrin");
        EXPECT_EQ(result.value("capabilities").toObject(), (QJsonObject{{"tools", QJsonObject{{"listChanged", false}}}}));
        EXPECT_TRUE(result.value("instructions").toString().startsWith("Vorn Tide lets the user point"));
    }
}

TEST(MCPServer, PingKeepsANullIdAndUnservedMethodsGetTheOneError) {
    Harness h;
    MCPServer::handleLine("{\"jsonrpc\":\"2.0\",\"id\":null,\"method\":\"ping\"}");
    MCPServer::handleLine("{\"id\":7,\"method\":\"resources/list\"}");
    MCPServer::handleLine("{\"id\":8}");
    ASSERT_EQ(h.out.size(), 3);
    const QJsonObject ping = QJsonDocument::fromJson(h.out[0]).object();
    EXPECT_TRUE(ping.contains("id") && ping.value("id").isNull());
    EXPECT_EQ(ping.value("result").toObject(), QJsonObject());
    const QJsonObject unknown = QJsonDocument::fromJson(h.out[1]).object().value("error").toObject();
    EXPECT_EQ(unknown.value("code").toInt(), -32601);
    EXPECT_EQ(unknown.value("message").toString(), "Method not found: resources/list");
    EXPECT_EQ(QJsonDocument::fromJson(h.out[2]).object().value("error").toObject().value("message").toString(),
              "Method not found: ");
}

TEST(MCPServer, ToolsListGivesTheFourToolsInOrder) {
    Harness h;
    MCPServer::handleLine("{\"id\":1,\"method\":\"tools/list\"}");
    QStringList names;
    for (const QJsonValue& t : h.only().value("result").toObject().value("tools").toArray())
        names << t.toObject().value("name").toString();
    EXPECT_EQ(names, (QStringList{"duzivo_latest", "duzivo_ask_user", "duzivo_capture", "duzivo_compare"}));
}

TEST(MCPServer, ToolCallsRelayOneLineAndPassTheAppsAnswerOrAFailure) {
    struct Case {
        std::optional<QByteArray> answer;
        QString text;
    } cases[] = {
        {QByteArray("{\"content\":[{\"type\":\"text\",\"text\":\"from app\"}],\"isError\":true}\n"), "from app"},
        {QByteArray("{\n  \"isError\": true,\n  \"content\": [{\"type\": \"text\", \"text\": \"on lines\"}]\n}\n"), "on lines"},
        {std::nullopt, "Vorn Tide isn't running and couldn't be opened. Ask the user to open Vorn Tide."},
        {QByteArray(), "Vorn Tide closed the connection."},
        {QByteArray("{\"content\":[{\"type\":\"text\""), "Vorn Tide closed the connection."},
        {QByteArray("[1]\n"), "Vorn Tide closed the connection."},
    };
    for (const Case& c : cases) {
        Harness h;
        h.answer = c.answer;
        MCPServer::handleLine("{\"id\":3,\"method\":\"tools/call\",\"params\":{\"name\":\"duzivo_latest\",\"arguments\":{\"count\":2}}}");
        ASSERT_EQ(h.requests.size(), 1);
        EXPECT_EQ(h.requests[0], "{\"args\":{\"count\":2},\"tool\":\"duzivo_latest\"}\n");
        const QJsonObject result = h.only().value("result").toObject();
        EXPECT_EQ(text(result), c.text);
        EXPECT_TRUE(result.value("isError").toBool());
    }
}

TEST(MCPServer, TheAppsAnswerGoesOutByteForByte) {
    Harness h;
    const QByteArray answer = R"({"isError":false,"content":[{"type":"image","mimeType":"image/png","data":"iVBO\/+="}]})";
    h.answer = answer + '\n';
    MCPServer::handleLine(R"({"jsonrpc":"2.0","id":"x\"1","method":"tools/call","params":{"name":"duzivo_latest"}})");
    ASSERT_EQ(h.out.size(), 1);
    EXPECT_EQ(h.out[0], R"({"jsonrpc":"2.0","id":"x\"1","result":)" + answer + "}\n");
}

TEST(MCPServer, CallWithoutParamsRelaysTheEmptyName) {
    Harness h;
    h.answer = QByteArray("{}");
    MCPServer::handleLine("{\"id\":3,\"method\":\"tools/call\",\"params\":{\"name\":4,\"arguments\":[1]}}");
    EXPECT_EQ(h.requests.value(0), "{\"args\":{},\"tool\":\"\"}\n");
}

TEST(MCPServer, ProgressNotificationsOnlyWithAToken) {
    for (bool withToken : {true, false}) {
        Harness h;
        h.answer = QByteArray("{\"content\":[],\"isError\":false}");
        h.progressCalls = 2;
        const QByteArray meta = withToken ? ",\"_meta\":{\"progressToken\":\"t1\"}" : "";
        MCPServer::handleLine("{\"id\":9,\"method\":\"tools/call\",\"params\":{\"name\":\"duzivo_ask_user\"" + meta + "}}");
        ASSERT_EQ(h.out.size(), withToken ? 3 : 1);
        if (!withToken) continue;
        for (int i = 0; i < 2; ++i) {
            const QJsonObject note = QJsonDocument::fromJson(h.out[i]).object();
            EXPECT_EQ(note.value("method").toString(), "notifications/progress");
            EXPECT_FALSE(note.contains("id"));
            EXPECT_EQ(note.value("params").toObject().value("progressToken").toString(), "t1");
            EXPECT_EQ(note.value("params").toObject().value("progress").toInt(), i + 1);
        }
        EXPECT_EQ(QJsonDocument::fromJson(h.out[2]).object().value("id").toInt(), 9);
    }
}
