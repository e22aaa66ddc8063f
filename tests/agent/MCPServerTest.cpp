#include "agent/MCPServer.h"
#include "agent/AgentSocket.h"
#include "agent/MessageId.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
using namespace std::chrono_literals;

bool waitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
}

void writeAll(int fd, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t n = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (n <= 0) return;
        bytes = bytes.sliced(n);
    }
}

// One line from a descriptor, kept in `buffer` between calls; empty when none came within `ms`.
QByteArray readLine(int fd, QByteArray& buffer, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (const qsizetype end = buffer.indexOf('\n'); end >= 0) {
            const QByteArray line = buffer.first(end + 1);
            buffer.remove(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !waitReadable(fd, int(left.count()))) return {};
        char chunk[65536];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) return {};
        buffer.append(chunk, n);
    }
}

// The bridge on pipes, on its own thread. The test plays the app: each connection the bridge opens is
// one end of a socket pair whose other end `app()` hands over.
struct Bridge {
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<int> appEnds;
    std::atomic<bool> appUp = true;
    std::atomic<bool> launchable = true, comesUp = true;
    std::atomic<int> launches = 0;
    std::atomic<bool> ended = false;
    QByteArray pending;
    std::thread thread;

    explicit Bridge(int launchWaitMs = 10000, int progressMs = 10000) {
        EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
        MCPServer::Ends ends;
        ends.in = in[0];
        ends.out = out[1];
        ends.connect = [this] {
            if (!appUp) return -1;
            int pair[2];
            if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return -1;
            {
                std::lock_guard hold(lock);
                appEnds.push_back(pair[1]);
            }
            arrived.notify_all();
            return pair[0];
        };
        ends.launch = [this] {
            ++launches;
            if (launchable && comesUp) appUp = true;
            return bool(launchable);
        };
        ends.launchWaitMs = launchWaitMs;
        ends.progressEveryMs = progressMs;
        thread = std::thread([this, ends] {
            MCPServer::serve(ends);
            ended = true;
            close(out[1]);
        });
    }
    ~Bridge() {
        {
            std::lock_guard hold(lock);
            for (int fd : appEnds) close(fd);
            appEnds.clear();
        }
        endInput();
        thread.join();
        for (int fd : {in[0], out[0]}) close(fd);
    }

    void send(const QByteArray& line) { writeAll(in[1], line + '\n'); }
    void endInput() {
        if (in[1] < 0) return;
        close(in[1]);
        in[1] = -1;
    }
    // The next line the bridge writes, or an empty one when none comes within `ms`.
    QByteArray line(int ms = 5000) { return readLine(out[0], pending, ms); }
    QJsonObject next(int ms = 5000) { return QJsonDocument::fromJson(line(ms)).object(); }
    // Whether the bridge has ended its output within `ms`.
    bool closed(int ms) {
        char byte;
        return waitReadable(out[0], ms) && pending.isEmpty() && ::read(out[0], &byte, 1) == 0;
    }

    // The app's end of the next connection, with the request read from it; -1 when none came.
    int app(QByteArray* request = nullptr, int ms = 5000) {
        std::unique_lock hold(lock);
        if (!arrived.wait_for(hold, std::chrono::milliseconds(ms), [this] { return !appEnds.empty(); })) return -1;
        const int fd = appEnds.front();
        appEnds.pop_front();
        hold.unlock();
        QByteArray buffer;
        const QByteArray line = readLine(fd, buffer, ms);
        if (request) *request = line;
        return fd;
    }
    bool appConnected(int ms) {
        std::unique_lock hold(lock);
        return arrived.wait_for(hold, std::chrono::milliseconds(ms), [this] { return !appEnds.empty(); });
    }
};

// Whether the bridge has hung up its end of a connection within `ms`.
bool hungUp(int fd, int ms) {
    char byte;
    return waitReadable(fd, ms) && ::read(fd, &byte, 1) == 0;
}

QString text(const QJsonObject& result) {
    return result.value("content").toArray().at(0).toObject().value("text").toString();
}

QByteArray call(const QByteArray& id, const QByteArray& tool, const QByteArray& more = {}) {
    return R"({"jsonrpc":"2.0","id":)" + id + R"(,"method":"tools/call","params":{"name":")" + tool + "\"" + more + "}}";
}
}  // namespace

TEST(MCPServer, LinesThatAreNoRequestGetNoAnswer) {
    Bridge b;
    for (const char* line : {"", "not json", "[{\"id\":1,\"method\":\"ping\"}]", "42",
                             "{\"jsonrpc\":\"2.0\",\"method\":\"notifications/initialized\"}",
                             "{\"method\":\"tools/call\",\"params\":{\"name\":\"duzivo_latest\"}}",
                             "{\"method\":\"notifications/cancelled\",\"params\":{\"requestId\":1}}"})
        b.send(line);
    b.send(R"({"id":"last","method":"ping"})");
    EXPECT_EQ(b.next().value("id").toString(), "last");
    EXPECT_FALSE(b.appConnected(0));
}

TEST(MCPServer, InitializeAnswersAVersionItSpeaks) {
    struct Case {
        const char* params;
        const char* version;
    } cases[] = {
        {R"({"protocolVersion":"2024-11-05"})", "2024-11-05"},
        {R"({"protocolVersion":"2025-03-26"})", "2025-03-26"},
        {R"({"protocolVersion":"2025-06-18"})", "2025-06-18"},
        {R"({"protocolVersion":"2025-11-25"})", "2025-11-25"},
        // Unknown, empty or no version at all: the newest opened with initialize, so the host sees the
        // mismatch. A revision without handshake is never the answer to one.
        {R"({"protocolVersion":"2099-01-01"})", "2025-11-25"},
        {R"({"protocolVersion":"2026-07-28"})", "2025-11-25"},
        {R"({"protocolVersion":""})", "2025-11-25"},
        {R"({"protocolVersion":5})", "2025-11-25"},
        {"[]", "2025-11-25"},
    };
    Bridge b;
    for (const Case& c : cases) {
        b.send(QByteArray(R"({"id":"a","method":"initialize","params":)") + c.params + "}\r");
        const QJsonObject reply = b.next();
        EXPECT_EQ(reply.value("id").toString(), "a");
        const QJsonObject result = reply.value("result").toObject();
        EXPECT_EQ(result.value("protocolVersion").toString(), c.version) << c.params;
        EXPECT_EQ(result.value("serverInfo").toObject().value("name").toString(), "dovrin");
        EXPECT_EQ(result.value("capabilities").toObject(), (QJsonObject{{"tools", QJsonObject{{"listChanged", false}}}}));
        EXPECT_TRUE(result.value("instructions").toString().startsWith("Vorn Tide lets the user point"));
        EXPECT_FALSE(result.contains("resultType"));
    }
}

namespace {
// A request of the revisions without handshake: its version and the host's capabilities in `_meta`.
QByteArray perRequest(const QByteArray& id, const QByteArray& method, const QByteArray& version, const QByteArray& more = {}) {
    return R"({"jsonrpc":"2.0","id":)" + id + R"(,"method":")" + method + R"(","params":{)" + more +
           R"("_meta":{"io.modelcontextprotocol/protocolVersion":)" + version +
           R"(,"io.modelcontextprotocol/clientCapabilities":{},"io.modelcontextprotocol/clientInfo":{"name":"h","version":"1"}}}})";
}
const QString serverInfoKey = "io.modelcontextprotocol/serverInfo";
}  // namespace

TEST(MCPServer, DiscoverListsTheVersionsAndEachRequestNamesItsOwn) {
    Bridge b;
    b.send(perRequest("1", "server/discover", R"("2026-07-28")"));
    const QJsonObject discover = b.next().value("result").toObject();
    EXPECT_EQ(discover.value("supportedVersions").toArray(),
              (QJsonArray{"2026-07-28", "2025-11-25", "2025-06-18", "2025-03-26", "2024-11-05"}));
    EXPECT_EQ(discover.value("capabilities").toObject(), (QJsonObject{{"tools", QJsonObject{{"listChanged", false}}}}));
    EXPECT_EQ(discover.value("resultType").toString(), "complete");
    EXPECT_EQ(discover.value("_meta").toObject().value(serverInfoKey).toObject().value("name").toString(), "dovrin");
    EXPECT_TRUE(discover.value("instructions").toString().startsWith("Vorn Tide lets the user point"));
    EXPECT_GT(discover.value("ttlMs").toInt(), 0);
    EXPECT_EQ(discover.value("cacheScope").toString(), "public");

    // The catalogue, and a call whose answer from the app gets the members that revision adds.
    b.send(perRequest("2", "tools/list", R"("2026-07-28")"));
    const QJsonObject list = b.next().value("result").toObject();
    EXPECT_EQ(list.value("tools").toArray().size(), 4);
    EXPECT_EQ(list.value("resultType").toString(), "complete");
    EXPECT_TRUE(list.contains("ttlMs") && list.contains("cacheScope"));
    for (const QByteArray& answer : {QByteArray(R"({"content":[{"type":"text","text":"hi"}],"isError":false})"), QByteArray("{ }")}) {
        b.send(perRequest("3", "tools/call", R"("2026-07-28")", R"("name":"duzivo_latest","arguments":{},)"));
        const int app = b.app();
        ASSERT_GE(app, 0);
        writeAll(app, answer + '\n');
        close(app);
        const QJsonDocument reply = QJsonDocument::fromJson(b.line());
        ASSERT_TRUE(reply.isObject()) << answer.constData();
        const QJsonObject result = reply.object().value("result").toObject();
        EXPECT_EQ(result.value("resultType").toString(), "complete");
        EXPECT_EQ(result.value("_meta").toObject().value(serverInfoKey).toObject().value("name").toString(), "dovrin");
        if (answer.contains("hi")) EXPECT_EQ(text(result), "hi");
    }

    // A revision opened with initialize, named in a request all the same, is served as that revision.
    b.send(perRequest("4", "tools/list", R"("2025-06-18")"));
    const QJsonObject older = b.next().value("result").toObject();
    EXPECT_EQ(older.value("tools").toArray().size(), 4);
    EXPECT_FALSE(older.contains("resultType"));
}

TEST(MCPServer, ARequestItCannotServeIsRefusedWithTheVersionsItSpeaks) {
    struct Case {
        const char* what;
        QByteArray line;
        int code;
    } cases[] = {
        {"an unknown version", perRequest("1", "tools/call", R"("2099-01-01")", R"("name":"duzivo_latest",)"), -32022},
        {"an unknown version asking what we speak", perRequest("1", "server/discover", R"("1900-01-01")"), -32022},
        {"a version that is no string", perRequest("1", "tools/list", "20260728"), -32602},
        {"no capabilities", R"({"id":1,"method":"tools/list","params":{"_meta":{"io.modelcontextprotocol/protocolVersion":"2026-07-28"}}})",
         -32602},
        {"discovery without a version", R"({"id":1,"method":"server/discover","params":{}})", -32602},
    };
    Bridge b;
    for (const Case& c : cases) {
        b.send(c.line);
        const QJsonObject reply = b.next();
        EXPECT_EQ(reply.value("id").toInt(), 1) << c.what;
        const QJsonObject error = reply.value("error").toObject();
        EXPECT_EQ(error.value("code").toInt(), c.code) << c.what;
        if (c.code == -32022) {
            const QJsonObject data = error.value("data").toObject();
            EXPECT_EQ(data.value("supported").toArray().first().toString(), "2026-07-28") << c.what;
            EXPECT_EQ(data.value("supported").toArray().size(), 5) << c.what;
            EXPECT_TRUE(data.value("requested").toString().endsWith("-01-01")) << c.what;
            EXPECT_TRUE(error.value("message").toString().contains("2025-11-25")) << c.what;
        }
    }
    EXPECT_FALSE(b.appConnected(0));
}

TEST(MCPServer, PingKeepsANullIdAndUnservedMethodsGetTheOneError) {
    Bridge b;
    b.send(R"({"jsonrpc":"2.0","id":null,"method":"ping"})");
    b.send(R"({"id":7,"method":"resources/list"})");
    b.send(R"({"id":8})");
    b.send(R"({"id":1,"method":"tools/list"})");
    const QJsonObject ping = b.next();
    EXPECT_TRUE(ping.contains("id") && ping.value("id").isNull());
    EXPECT_EQ(ping.value("result").toObject(), QJsonObject());
    const QJsonObject unknown = b.next().value("error").toObject();
    EXPECT_EQ(unknown.value("code").toInt(), -32601);
    EXPECT_EQ(unknown.value("message").toString(), "Method not found: resources/list");
    EXPECT_EQ(b.next().value("error").toObject().value("message").toString(), "Method not found: ");
    QStringList names;
    for (const QJsonValue& t : b.next().value("result").toObject().value("tools").toArray()) names << t.toObject().value("name").toString();
    EXPECT_EQ(names, (QStringList{"duzivo_latest", "duzivo_ask_user", "duzivo_capture", "duzivo_compare"}));
}

TEST(MCPServer, ToolCallsRelayOneLineAndPassTheAppsAnswerOrAFailure) {
    struct Case {
        QByteArray answer;
        QString text;
    } cases[] = {
        {"{\"content\":[{\"type\":\"text\",\"text\":\"from app\"}],\"isError\":true}\n", "from app"},
        {"{\n  \"isError\": true,\n  \"content\": [{\"type\": \"text\", \"text\": \"on lines\"}]\n}\n", "on lines"},
        {"", "Vorn Tide closed the connection."},
        {"{\"content\":[{\"type\":\"text\"", "Vorn Tide closed the connection."},
        {"[1]\n", "Vorn Tide closed the connection."},
    };
    Bridge b;
    for (const Case& c : cases) {
        b.send(call("3", "duzivo_latest", R"(,"arguments":{"count":2})"));
        QByteArray request;
        const int app = b.app(&request);
        ASSERT_GE(app, 0);
        EXPECT_EQ(request, "{\"args\":{\"count\":2},\"tool\":\"duzivo_latest\"}\n");
        writeAll(app, c.answer);
        close(app);
        const QJsonObject reply = b.next();
        EXPECT_EQ(reply.value("id").toInt(), 3);
        EXPECT_EQ(text(reply.value("result").toObject()), c.text);
        EXPECT_TRUE(reply.value("result").toObject().value("isError").toBool());
    }
    // Without params: the empty name with empty arguments.
    b.send(R"({"id":4,"method":"tools/call","params":{"name":4,"arguments":[1]}})");
    QByteArray request;
    close(b.app(&request));
    EXPECT_EQ(request, "{\"args\":{},\"tool\":\"\"}\n");
    EXPECT_EQ(b.next().value("id").toInt(), 4);
}

TEST(MCPServer, TheAppsAnswerGoesOutByteForByte) {
    Bridge b;
    const QByteArray answer = R"({"isError":false,"content":[{"type":"image","mimeType":"image/png","data":"iVBO\/+="}]})";
    b.send(R"({"jsonrpc":"2.0","id":"x\"1","method":"tools/call","params":{"name":"duzivo_latest"}})");
    const int app = b.app();
    writeAll(app, answer + '\n');
    close(app);
    EXPECT_EQ(b.line(), R"({"jsonrpc":"2.0","id":"x\"1","result":)" + answer + "}\n");
    // A reply far larger than a pipe holds arrives whole.
    const QByteArray large = R"({"content":[{"type":"text","text":")" + QByteArray(3 << 20, 'y') + R"("}],"isError":false})";
    b.send(call("5", "duzivo_latest"));
    const int second = b.app();
    std::thread writer([&] {
        writeAll(second, large);
        close(second);
    });
    EXPECT_EQ(b.line(), R"({"jsonrpc":"2.0","id":5,"result":)" + large + "}\n");
    writer.join();
}

TEST(MCPServer, AnAppThatIsNotRunningIsStartedOnceOrReportedAtOnce) {
    {
        // Started: the calls that arrived meanwhile all go through once it answers.
        Bridge b;
        b.appUp = false;
        b.send(call("1", "duzivo_latest"));
        b.send(call("2", "duzivo_latest"));
        for (int i = 0; i < 2; ++i) {
            const int app = b.app();
            ASSERT_GE(app, 0);
            writeAll(app, "{\"content\":[],\"isError\":false}\n");
            close(app);
            EXPECT_FALSE(b.next().value("result").toObject().value("isError").toBool(true));
        }
        EXPECT_EQ(b.launches, 1);
    }
    for (bool launchable : {false, true}) {
        // Cannot be started here (no display): answered at once. Started but never answering: after the wait.
        Bridge b(300);
        b.appUp = false;
        b.launchable = launchable;
        b.comesUp = false;
        b.send(call("1", "duzivo_latest"));
        EXPECT_EQ(text(b.next().value("result").toObject()),
                  "Vorn Tide isn't running and couldn't be opened. Ask the user to open Vorn Tide.");
        EXPECT_EQ(b.launches, 1);
    }
}

TEST(MCPServer, ProgressNotificationsWhileACallWaitsOnlyWithAToken) {
    for (bool withToken : {true, false}) {
        Bridge b(10000, 40);
        const QByteArray meta = withToken ? R"(,"_meta":{"progressToken":"t1"})" : "";
        b.send(call("9", "duzivo_ask_user", meta));
        const int app = b.app();
        if (withToken) {
            for (int i = 1; i <= 2; ++i) {
                const QJsonObject note = b.next();
                EXPECT_EQ(note.value("method").toString(), "notifications/progress");
                EXPECT_FALSE(note.contains("id"));
                EXPECT_EQ(note.value("params").toObject().value("progressToken").toString(), "t1");
                EXPECT_EQ(note.value("params").toObject().value("progress").toInt(), i);
            }
        } else {
            EXPECT_TRUE(b.line(200).isEmpty());
        }
        writeAll(app, "{\"content\":[],\"isError\":false}\n");
        close(app);
        QJsonObject last;
        do last = b.next(); while (last.contains("method"));
        EXPECT_EQ(last.value("id").toInt(), 9);
    }
}

TEST(MCPServer, WhileACallWaitsOtherRequestsAreAnsweredAndACancelledOneIsDropped) {
    Bridge b;
    b.send(call("1", "duzivo_ask_user", R"(,"arguments":{"question":"Which?"})"));
    const int question = b.app();
    ASSERT_GE(question, 0);
    // A ping and another call meanwhile.
    b.send(R"({"id":2,"method":"ping"})");
    EXPECT_EQ(b.next(2000).value("id").toInt(), 2);
    b.send(call("3", "duzivo_latest"));
    const int latest = b.app();
    writeAll(latest, "{\"content\":[],\"isError\":false}\n");
    close(latest);
    EXPECT_EQ(b.next().value("id").toInt(), 3);
    // The host gives up on the question: its connection goes at once and nothing answers it.
    b.send(R"({"jsonrpc":"2.0","method":"notifications/cancelled","params":{"requestId":1,"reason":"timed out"}})");
    EXPECT_TRUE(hungUp(question, 2000));
    close(question);
    b.send(R"({"id":4,"method":"ping"})");
    EXPECT_EQ(b.next().value("id").toInt(), 4);
    // The next question goes through.
    b.send(call("5", "duzivo_ask_user", R"(,"arguments":{"question":"And now?"})"));
    const int next = b.app();
    ASSERT_GE(next, 0);
    writeAll(next, "{\"content\":[],\"isError\":false}\n");
    close(next);
    EXPECT_EQ(b.next().value("id").toInt(), 5);
}

TEST(MCPServer, WhenTheInputEndsAQuestionIsWithdrawnAndOtherCallsAreAnswered) {
    Bridge b;
    b.send(call("1", "duzivo_ask_user", R"(,"arguments":{"question":"Which?"})"));
    const int question = b.app();
    b.send(call("2", "duzivo_latest"));
    const int latest = b.app();
    ASSERT_GE(question, 0);
    ASSERT_GE(latest, 0);
    b.endInput();
    EXPECT_TRUE(hungUp(question, 2000));
    EXPECT_FALSE(b.closed(100));  // the other call still has its answer to come
    writeAll(latest, "{\"content\":[],\"isError\":false}\n");
    close(latest);
    close(question);
    EXPECT_EQ(b.next().value("id").toInt(), 2);
    EXPECT_TRUE(b.closed(2000));
}

TEST(MCPServer, ALineOverTheCapIsAnsweredForItsIdAndTheNextIsServed) {
    Bridge b;
    const QByteArray padding(2 * 1024 * 1024, 'x');
    // As hosts write it: the id last, after the arguments; an "id" inside the arguments is not the message's.
    std::thread writer([&] {
        b.send(R"({"method":"tools/call","params":{"name":"duzivo_latest","arguments":{"id":99,"padding":")" + padding +
               R"("}},"jsonrpc":"2.0","id":7})");
        b.send(R"({"method":"notifications/message","params":{"padding":")" + padding + R"("},"jsonrpc":"2.0"})");
        b.send(R"({"id":8,"method":"ping"})");
    });
    const QJsonObject error = b.next(20000);
    EXPECT_EQ(error.value("id").toInt(), 7);
    EXPECT_EQ(error.value("error").toObject().value("code").toInt(), -32600);
    EXPECT_EQ(error.value("error").toObject().value("message").toString(), "Request too large: a message may hold at most 1 MiB.");
    EXPECT_EQ(b.next(20000).value("id").toInt(), 8);  // the long notification got nothing
    writer.join();
    EXPECT_FALSE(b.appConnected(0));
    // Within the cap as a line, but longer once its arguments are written out for the app: refused too.
    QByteArray numbers;
    while (numbers.size() < AgentSocket::maxRequest - 1000) numbers += "1e300,";
    numbers.chop(1);
    std::thread third([&] { b.send(call("10", "duzivo_latest", R"(,"arguments":{"n":[)" + numbers + "]}")); });
    const QJsonObject grown = b.next(20000);
    third.join();
    EXPECT_EQ(grown.value("id").toInt(), 10);
    EXPECT_EQ(grown.value("error").toObject().value("code").toInt(), -32600);
    EXPECT_FALSE(b.appConnected(0));
    // The longest line taken goes to the app.
    const QByteArray frame = call("9", "duzivo_latest", R"(,"arguments":{"padding":""})");
    const QByteArray longest =
        call("9", "duzivo_latest", R"(,"arguments":{"padding":")" + QByteArray(AgentSocket::maxRequest - frame.size(), 'y') + "\"}");
    ASSERT_EQ(longest.size(), AgentSocket::maxRequest);
    std::thread second([&] { b.send(longest); });
    const int app = b.app(nullptr, 20000);
    ASSERT_GE(app, 0);
    close(app);
    EXPECT_EQ(b.next(20000).value("id").toInt(), 9);
    second.join();
}

TEST(MessageId, ReadsTheOutermostIdInPieces) {
    struct Case {
        QByteArray message;
        std::optional<QJsonValue> id;
    } cases[] = {
        {R"({"id":7,"method":"ping"})", QJsonValue(7)},
        {R"({"method":"m","params":{"id":99,"a":[1,{"id":3}],"s":"\"id\":5"},"id":"abc"})", QJsonValue("abc")},
        {R"({ "id" : "a\"b}" , "x": [] })", QJsonValue("a\"b}")},
        {R"({"id":null})", QJsonValue(QJsonValue::Null)},
        {R"({"x":true,"id":-1.5e3})", QJsonValue(-1500)},
        {R"({"params":{"id":4},"jsonrpc":"2.0"})", std::nullopt},
        {R"([{"id":1}])", std::nullopt},
        {R"(x{"id":1})", std::nullopt},
        {R"({"id":")" + QByteArray(300, 'z') + R"("})", std::nullopt},
    };
    for (const Case& c : cases) {
        MessageId whole;
        whole.feed(c.message);
        EXPECT_EQ(whole.id(), c.id) << c.message.left(80).constData();
        MessageId bytewise;
        for (char ch : c.message) bytewise.feed(QByteArrayView(&ch, 1));
        EXPECT_EQ(bytewise.id(), c.id) << c.message.left(80).constData();
    }
}
