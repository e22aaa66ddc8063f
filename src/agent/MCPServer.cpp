#include "agent/MCPServer.h"

#include "agent/AgentSocket.h"
#include "agent/AgentTools.h"
#include "agent/JsonSyntax.h"
#include "platform/UnixSocket.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace MCPServer {
namespace {
using Clock = std::chrono::steady_clock;
constexpr qsizetype replyRoom = 2 * 1024 * 1024;

const QString instructions = QStringLiteral(
    "Vorn Tide lets the user point at their screen and talk. Use duzivo_latest when they refer to what they just "
    "circled, duzivo_ask_user when you need them to show you where something is, and duzivo_compare after a UI fix "
    "to show before/after.");

QByteArray compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }
QByteArray line(const QJsonObject& object) { return compact(object) + '\n'; }

void writeOut(const QList<QByteArrayView>& pieces) {
    for (QByteArrayView rest : pieces) {
        while (!rest.isEmpty()) {
            const ssize_t n = ::write(STDOUT_FILENO, rest.data(), size_t(rest.size()));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) std::_Exit(0);  // the agent went away
            rest = rest.sliced(n);
        }
    }
}

// `result` is one JSON object in compact form, spliced in as it is.
void reply(const QJsonValue& id, QByteArrayView result) {
    const QByteArray idText = QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact);
    const QByteArray head = R"({"jsonrpc":"2.0","id":)" + idText.sliced(1, idText.size() - 2) + R"(,"result":)";
    io().write({head, result, "}\n"});
}
void reply(const QJsonValue& id, const QJsonObject& result) { reply(id, compact(result)); }

QJsonObject initializeResult(const QJsonObject& params) {
    const QJsonValue version = params.value("protocolVersion");
    return QJsonObject{
        {"protocolVersion", version.isString() ? version.toString() : QStringLiteral("2025-06-18")},
        {"capabilities", QJsonObject{{"tools", QJsonObject{{"listChanged", false}}}}},
        {"serverInfo", QJsonObject{{"name", "dovrin"}, {"version", QStringLiteral(VORNTIDE_VERSION)}}},
        {"instructions", instructions},
    };
}

// The progress token, when it is one the protocol allows (a string or a number).
QJsonValue progressToken(const QJsonObject& params) {
    const QJsonValue token = params.value("_meta").toObject().value("progressToken");
    return token.isString() || token.isDouble() ? token : QJsonValue();
}

bool hasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY"); }
}  // namespace

Io& io() {
    static Io value{writeOut, relay};
    return value;
}

int run() {
    // A broken pipe must end us quietly, whichever write meets it.
    std::signal(SIGPIPE, SIG_DFL);
    // A reply of image data then crosses to the agent in one write rather than in a dozen hand-offs,
    // each a wait for the scheduler on a busy machine. Not a pipe, or not allowed: nothing changes.
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
    QByteArray pending;
    bool skipping = false;  // inside an over-long line: dropped up to its line feed
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, n);
        for (qsizetype at; (at = pending.indexOf('\n')) >= 0;) {
            if (!skipping) handleLine(pending.left(at));
            skipping = false;
            pending.remove(0, at + 1);
        }
        if (pending.size() > maxLine) {
            pending.clear();
            skipping = true;
        }
    }
    if (!skipping && !pending.isEmpty()) handleLine(pending);
    return 0;
}

void handleLine(const QByteArray& raw) {
    QByteArray text = raw;
    if (text.endsWith('\r')) text.chop(1);
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    if (doc.isObject()) handle(doc.object());
}

void handle(const QJsonObject& message) {
    if (!message.contains("id")) return;  // a notification: nothing to answer
    const QJsonValue id = message.value("id");
    const QString method = message.value("method").toString();
    const QJsonObject params = message.value("params").toObject();
    if (method == QLatin1String("initialize")) return reply(id, initializeResult(params));
    if (method == QLatin1String("ping")) return reply(id, QJsonObject());
    if (method == QLatin1String("tools/list")) return reply(id, QJsonObject{{"tools", AgentTools::list()}});
    if (method == QLatin1String("tools/call")) {
        const QString name = params.value("name").toString();
        return reply(id, call(name, params.value("arguments").toObject(), progressToken(params)));
    }
    io().write({line(QJsonObject{{"jsonrpc", "2.0"},
                                 {"id", id},
                                 {"error", QJsonObject{{"code", -32601}, {"message", "Method not found: " + method}}}})});
}

QJsonObject failure(const QString& message) {
    return QJsonObject{{"content", QJsonArray{QJsonObject{{"type", "text"}, {"text", message}}}}, {"isError", true}};
}

QByteArray call(const QString& tool, const QJsonObject& args, const QJsonValue& token) {
    const QByteArray request = QJsonDocument(QJsonObject{{"tool", tool}, {"args", args}}).toJson(QJsonDocument::Compact) + '\n';
    int beats = 0;
    auto progress = [&] {
        if (token.isUndefined() || token.isNull()) return;
        io().write({line(QJsonObject{{"jsonrpc", "2.0"},
                                     {"method", "notifications/progress"},
                                     {"params", QJsonObject{{"progressToken", token}, {"progress", ++beats}}}})});
    };
    std::optional<QByteArray> answer = io().relay(request, progress);
    if (!answer)
        return compact(failure("Vorn Tide isn't running and couldn't be opened. Ask the user to open Vorn Tide."));
    QByteArray text = std::move(*answer).trimmed();
    if (!JsonSyntax::isObject(text)) return compact(failure("Vorn Tide closed the connection."));
    // The app's bytes go on unchanged: writing megabytes of image data anew costs more than their whole
    // trip through the socket. Only an answer spread over lines is rewritten onto one.
    if (text.contains('\n') || text.contains('\r')) return compact(QJsonDocument::fromJson(text).object());
    return text;
}

QString socketPath() { return AgentSocket::defaultPath(); }

int connectApp() { return UnixSocket::connect(socketPath()); }

std::optional<QByteArray> relay(const QByteArray& request, const std::function<void()>& progress) {
    int fd = connectApp();
    if (fd < 0) {
        // An app without a display could never answer: don't start one.
        if (!hasDisplay()) return std::nullopt;
        launchApp();
        const auto deadline = Clock::now() + std::chrono::milliseconds(launchWaitMs);
        while (fd < 0 && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(launchPollMs));
            fd = connectApp();
        }
        if (fd < 0) return std::nullopt;
    }
    QByteArray reply;
    // Room for a figure's reply from the start: growing step by step copies it again and again.
    reply.reserve(replyRoom);
    if (UnixSocket::writeAll(fd, request)) {
        char buffer[65536];
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            const int ready = poll(&p, 1, progressEveryMs);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) {
                progress();
                continue;
            }
            const ssize_t n = ready < 0 ? -1 : ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            reply.append(buffer, n);
            if (reply.size() > maxReply) {
                reply.clear();
                break;
            }
        }
    }
    close(fd);
    return reply;
}

void launchApp() {
    // By its real path, so the app is listed under its own name rather than "exe".
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    self[length > 0 ? length : 0] = '\0';
    // The opener: its own session, no terminal, no inherited descriptors, so the app neither writes
    // into the protocol stream nor dies with the agent's terminal. It starts the app and exits at once.
    const pid_t opener = fork();
    if (opener < 0) return;
    if (opener == 0) {
        setsid();
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        close_range(3, ~0U, 0);
        if (fork() == 0) {
            if (self[0] == '/') execl(self, "vorntide", "--quiet", static_cast<char*>(nullptr));
            execl("/proc/self/exe", "vorntide", "--quiet", static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    while (waitpid(opener, nullptr, 0) < 0 && errno == EINTR) {}
}
}
