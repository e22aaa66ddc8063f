#include "agent/MCPServer.h"

#include "agent/AgentSocket.h"
#include "agent/AgentTools.h"
#include "agent/JsonSyntax.h"
#include "agent/MessageId.h"
#include "agent/ProtocolVersions.h"
#include "platform/SessionEnvironment.h"
#include "platform/UnixSocket.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <list>
#include <variant>
#include <poll.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace MCPServer {
namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
constexpr qsizetype replyRoom = 2 * 1024 * 1024;
// How long a host of the revisions without handshake may keep the catalogue and discovery answer: the
// same for every user, and changed only by an update of the app.
constexpr int cacheMs = 60 * 60 * 1000;

const QString instructions = QStringLiteral(
    "Vorn Tide lets the user point at their screen and talk. Use duzivo_latest when they refer to what they just "
    "circled, duzivo_ask_user when you need them to show you where something is, and duzivo_compare after a UI fix "
    "to show before/after.");
const QString notRunning = QStringLiteral("Vorn Tide isn't running and couldn't be opened. Ask the user to open Vorn Tide.");

QByteArray compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }
QJsonObject serverInfo() { return QJsonObject{{"name", "dovrin"}, {"version", QStringLiteral(VORNTIDE_VERSION)}}; }
// What the revisions without handshake add to every result: its type and who answered.
const QByteArray& perRequestHead() {
    static const QByteArray head =
        R"({"_meta":)" + compact(QJsonObject{{ProtocolVersions::serverInfoKey, serverInfo()}}) + R"(,"resultType":"complete")";
    return head;
}
QString tooLarge() {
    return QStringLiteral("Request too large: a message may hold at most %1 MiB.").arg(AgentSocket::maxRequest / (1024 * 1024));
}
QJsonObject capabilities() { return QJsonObject{{"tools", QJsonObject{{"listChanged", false}}}}; }
QByteArray idJson(const QJsonValue& id) {
    const QByteArray array = QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

// The progress token, when it is one the protocol allows (a string or a number).
QJsonValue progressToken(const QJsonObject& params) {
    const QJsonValue token = params.value("_meta").toObject().value("progressToken");
    return token.isString() || token.isDouble() ? token : QJsonValue(QJsonValue::Undefined);
}

// The app's answer as the call's result: its bytes unchanged (writing megabytes of image data anew
// costs more than their whole trip through the socket); an answer spread over lines is put on one.
QByteArray resultOf(QByteArray answer) {
    QByteArray text = std::move(answer).trimmed();
    if (!JsonSyntax::isObject(text)) return compact(failure("Vorn Tide closed the connection."));
    if (text.contains('\n') || text.contains('\r')) return compact(QJsonDocument::fromJson(text).object());
    return text;
}

struct Call {
    QJsonValue id;
    bool perRequest = false;  // the result carries what the revisions without handshake add
    QJsonValue token;  // undefined: no progress notifications
    bool question = false;
    QByteArray request;
    int fd = -1;  // -1 while the app is being opened
    QByteArray reply;
    Clock::time_point beat;
    int beats = 0;
};

class Session {
public:
    explicit Session(const Ends& ends) : ends_(ends) {}

    int run() {
        while ((inputOpen_ || !calls_.empty()) && !outputGone_) {
            std::vector<pollfd> fds;
            if (inputOpen_) fds.push_back({ends_.in, POLLIN, 0});
            std::vector<Call*> polled;
            for (Call& c : calls_) {
                if (c.fd < 0) continue;
                fds.push_back({c.fd, POLLIN, 0});
                polled.push_back(&c);
            }
            if (poll(fds.data(), nfds_t(fds.size()), timeoutMs()) < 0 && errno != EINTR) break;
            // Replies first: reading the input may end calls and reuse their descriptors.
            const size_t first = inputOpen_ ? 1 : 0;
            std::vector<Call*> ready;
            for (size_t i = 0; i < polled.size(); ++i)
                if (fds[first + i].revents) ready.push_back(polled[i]);
            for (Call* c : ready) readReply(*c);
            if (inputOpen_ && fds[0].revents) readInput();
            tick();
        }
        for (Call& c : calls_) close(c.fd);
        return 0;
    }

private:
    // ---- output
    void write(std::initializer_list<QByteArrayView> pieces) {
        if (outputGone_) return;
        std::vector<iovec> parts;
        for (QByteArrayView p : pieces)
            if (!p.isEmpty()) parts.push_back({const_cast<char*>(p.data()), size_t(p.size())});
        size_t at = 0;
        while (at < parts.size()) {
            const ssize_t n = writev(ends_.out, parts.data() + at, int(std::min<size_t>(parts.size() - at, IOV_MAX)));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                outputGone_ = true;  // the host went away
                return;
            }
            for (size_t left = size_t(n); left > 0;) {
                const size_t step = std::min(left, parts[at].iov_len);
                parts[at].iov_base = static_cast<char*>(parts[at].iov_base) + step;
                parts[at].iov_len -= step;
                left -= step;
                if (parts[at].iov_len == 0) ++at;
            }
        }
    }
    // `result` is one JSON object in compact form, spliced in as it is; for a revision without handshake
    // its first members follow the ones that revision adds.
    void reply(const QJsonValue& id, QByteArrayView result, bool perRequest = false) {
        if (!perRequest) return write({R"({"jsonrpc":"2.0","id":)", idJson(id), R"(,"result":)", result, "}\n"});
        const QByteArrayView rest = result.sliced(1);  // after the opening brace
        write({R"({"jsonrpc":"2.0","id":)", idJson(id), R"(,"result":)", perRequestHead(), rest.trimmed().startsWith('}') ? "" : ",",
               rest, "}\n"});
    }
    void error(const QJsonValue& id, int code, const QString& message, const QJsonValue& data = {}) {
        QJsonObject body{{"code", code}, {"message", message}};
        if (!data.isNull() && !data.isUndefined()) body["data"] = data;
        write({compact(QJsonObject{{"jsonrpc", "2.0"}, {"id", id}, {"error", body}}), "\n"});
    }

    // ---- input
    void readInput() {
        char buffer[65536];
        const ssize_t n = ::read(ends_.in, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (n <= 0) return endInput();
        take(QByteArrayView(buffer, n));
    }

    // Lines as they arrive. A line past the cap is not kept: its id is read on the way, and it is answered
    // with an error once its end arrives.
    void take(QByteArrayView bytes) {
        while (!bytes.isEmpty()) {
            const qsizetype end = bytes.indexOf('\n');
            const QByteArrayView part = end < 0 ? bytes : bytes.first(end);
            if (!oversize_ && line_.size() + part.size() > AgentSocket::maxRequest) {
                oversize_.emplace();
                oversize_->feed(line_);
                line_ = QByteArray();
            }
            if (oversize_) oversize_->feed(part);
            else keep(part);
            if (end < 0) return;
            bytes = bytes.sliced(end + 1);
            endLine();
        }
    }
    void keep(QByteArrayView part) {
        // A long line gets room up to the cap at once: growing it step by step would hold the old copy
        // beside each new one.
        if (line_.size() + part.size() > line_.capacity() && line_.size() >= 256 * 1024) line_.reserve(AgentSocket::maxRequest);
        line_.append(part);
    }
    void endLine() {
        if (oversize_) {
            if (const auto id = oversize_->id()) error(*id, -32600, tooLarge());
            oversize_.reset();
            return;
        }
        QByteArray text = std::move(line_);
        line_ = QByteArray();
        if (text.endsWith('\r')) text.chop(1);
        const QJsonDocument doc = QJsonDocument::fromJson(text);
        if (doc.isObject()) handle(doc.object());
    }
    void endInput() {
        inputOpen_ = false;
        if (!oversize_ && !line_.isEmpty()) endLine();
        oversize_.reset();
        // A question outlives no host: it leaves the user's screen with the agent.
        dropIf([](const Call& c) { return c.question; });
    }

    void handle(const QJsonObject& message) {
        const QString method = message.value("method").toString();
        const QJsonObject params = message.value("params").toObject();
        if (!message.contains("id")) {
            // The host gave up on a request: no answer for it, and its connection (with any question it
            // holds) goes.
            if (method == QLatin1String("notifications/cancelled")) {
                const QJsonValue request = params.value("requestId");
                dropIf([&](const Call& c) { return c.id == request; });
            }
            return;
        }
        const QJsonValue id = message.value("id");
        if (method == QLatin1String("initialize")) return reply(id, compact(initializeResult(params)));
        const auto named = ProtocolVersions::read(params);
        if (const auto* refusal = std::get_if<ProtocolVersions::Refusal>(&named))
            return error(id, refusal->code, refusal->message, refusal->data);
        const bool perRequest = std::get<ProtocolVersions::Named>(named).perRequest;
        if (method == QLatin1String("server/discover")) {
            // Only asked by hosts of the revisions without handshake, which name theirs.
            if (std::get<ProtocolVersions::Named>(named).version.isEmpty())
                return error(id, ProtocolVersions::invalidParamsCode, "Invalid params: _meta." + ProtocolVersions::versionKey + " is required.");
            return reply(id, compact(discoverResult()), true);
        }
        if (method == QLatin1String("ping")) return reply(id, "{}", perRequest);
        if (method == QLatin1String("tools/list")) {
            QJsonObject list{{"tools", AgentTools::list()}};
            if (perRequest) {
                list["ttlMs"] = cacheMs;
                list["cacheScope"] = "public";
            }
            return reply(id, compact(list), perRequest);
        }
        if (method == QLatin1String("tools/call")) return startCall(id, params, perRequest);
        error(id, -32601, "Method not found: " + method);
    }

    // ---- calls
    void startCall(const QJsonValue& id, const QJsonObject& params, bool perRequest) {
        const QString tool = params.value("name").toString();
        Call c;
        c.id = id;
        c.perRequest = perRequest;
        c.token = progressToken(params);
        c.question = tool == QLatin1String("duzivo_ask_user");
        c.request = compact(QJsonObject{{"tool", tool}, {"args", params.value("arguments").toObject()}});
        // Written anew, a line under the limit can come out longer (numbers spelt out): the app must still
        // take it whole.
        if (c.request.size() > AgentSocket::maxRequest) return error(id, -32600, tooLarge());
        c.request += '\n';
        const int fd = ends_.connect();
        if (fd >= 0) return send(calls_.emplace_back(std::move(c)), fd);
        if (!opening_) {
            if (!ends_.launch()) return reply(id, compact(failure(notRunning)), perRequest);
            opening_ = true;
            openDeadline_ = Clock::now() + milliseconds(ends_.launchWaitMs);
            nextTry_ = Clock::now() + milliseconds(launchPollMs);
        }
        calls_.push_back(std::move(c));  // waits for the app with the others
    }

    void send(Call& c, int fd) {
        c.fd = fd;
        c.beat = Clock::now() + milliseconds(ends_.progressEveryMs);
        // Room for a figure's reply from the start: growing step by step copies it again and again.
        c.reply.reserve(replyRoom);
        if (!UnixSocket::writeAll(fd, c.request)) return finish(c);
        c.request = QByteArray();
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }

    void readReply(Call& c) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(c.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) return finish(c);
            c.reply.append(buffer, n);
            if (c.reply.size() > maxReply) {
                c.reply.clear();
                return finish(c);
            }
        }
    }

    void finish(Call& c) {
        close(c.fd);
        c.fd = -1;
        reply(c.id, resultOf(std::move(c.reply)), c.perRequest);
        calls_.remove_if([&](const Call& other) { return &other == &c; });
    }

    template <typename Pred> void dropIf(Pred pred) {
        calls_.remove_if([&](const Call& c) {
            if (!pred(c)) return false;
            if (c.fd >= 0) close(c.fd);
            return true;
        });
    }

    // Progress for calls that wait long, and the calls waiting for the app to open.
    void tick() {
        const auto now = Clock::now();
        for (Call& c : calls_) {
            if (c.fd < 0 || c.token.isUndefined() || now < c.beat) continue;
            c.beat = now + milliseconds(ends_.progressEveryMs);
            write({compact(QJsonObject{{"jsonrpc", "2.0"},
                                       {"method", "notifications/progress"},
                                       {"params", QJsonObject{{"progressToken", c.token}, {"progress", ++c.beats}}}}),
                   "\n"});
        }
        if (!opening_ || now < nextTry_) return;
        for (auto it = calls_.begin(); it != calls_.end();) {
            Call& c = *it++;
            if (c.fd >= 0) continue;
            const int fd = ends_.connect();
            if (fd < 0) break;
            send(c, fd);
        }
        const bool waiting = std::any_of(calls_.begin(), calls_.end(), [](const Call& c) { return c.fd < 0; });
        if (!waiting) {
            opening_ = false;
        } else if (now >= openDeadline_) {
            opening_ = false;
            for (auto it = calls_.begin(); it != calls_.end();) {
                Call& c = *it++;
                if (c.fd < 0) {
                    reply(c.id, compact(failure(notRunning)), c.perRequest);
                    calls_.remove_if([&](const Call& other) { return &other == &c; });
                }
            }
        } else {
            nextTry_ = now + milliseconds(launchPollMs);
        }
    }

    int timeoutMs() const {
        std::optional<Clock::time_point> next;
        auto consider = [&](Clock::time_point t) { if (!next || t < *next) next = t; };
        for (const Call& c : calls_)
            if (c.fd >= 0 && !c.token.isUndefined()) consider(c.beat);
        if (opening_) consider(nextTry_);
        if (!next) return -1;
        const auto left = std::chrono::ceil<milliseconds>(*next - Clock::now()).count();
        return int(std::clamp<long long>(left, 0, ends_.progressEveryMs));
    }

    const Ends ends_;
    std::list<Call> calls_;
    QByteArray line_;
    std::optional<MessageId> oversize_;
    bool inputOpen_ = true, outputGone_ = false;
    bool opening_ = false;
    Clock::time_point openDeadline_, nextTry_;
};

bool hasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY"); }
}  // namespace

QJsonObject initializeResult(const QJsonObject& params) {
    // A version we speak is echoed; for any other the newest opened this way, so the host sees the mismatch.
    return QJsonObject{
        {"protocolVersion", ProtocolVersions::forInitialize(params.value("protocolVersion"))},
        {"capabilities", capabilities()},
        {"serverInfo", serverInfo()},
        {"instructions", instructions},
    };
}

QJsonObject discoverResult() {
    return QJsonObject{
        {"supportedVersions", QJsonArray::fromStringList(ProtocolVersions::all())},
        {"capabilities", capabilities()},
        {"instructions", instructions},
        {"ttlMs", cacheMs},
        {"cacheScope", "public"},
    };
}

QJsonObject failure(const QString& message) {
    return QJsonObject{{"content", QJsonArray{QJsonObject{{"type", "text"}, {"text", message}}}}, {"isError", true}};
}

int run() {
    // A host that starts us with a short environment (no display) still runs in a desktop session: take
    // the rest of it from the nearest ancestor of ours that has one, so that the socket path and the app
    // we start are the ones of that session.
    if (!hasDisplay()) SessionEnvironment::adoptFromAncestors();
    // A broken pipe must end us quietly, whichever write meets it.
    std::signal(SIGPIPE, SIG_DFL);
    // A reply of image data then crosses to the agent in one write rather than in a dozen hand-offs,
    // each a wait for the scheduler on a busy machine. Not a pipe, or not allowed: nothing changes.
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
    return serve(Ends{STDIN_FILENO, STDOUT_FILENO, connectApp, launchApp});
}

int serve(const Ends& ends) { return Session(ends).run(); }

QString socketPath() { return AgentSocket::defaultPath(); }

int connectApp() { return UnixSocket::connect(socketPath()); }

bool launchApp() {
    // An app without a display could never answer: don't start one.
    if (!hasDisplay()) return false;
    // By its real path, so the app is listed under its own name rather than "exe".
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    self[length > 0 ? length : 0] = '\0';
    // The opener: its own session, no terminal, no inherited descriptors, so the app neither writes
    // into the protocol stream nor dies with the agent's terminal. It starts the app and exits at once.
    const pid_t opener = fork();
    if (opener < 0) return true;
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
    return true;
}
}
