#include "agent/AgentSocket.h"

#include "agent/CallCancel.h"
#include "base/Paths.h"
#include "platform/UnixSocket.h"

#include <QDir>
#include <QJsonDocument>
#include <QMetaObject>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// A client that stops reading a reply must not hold its descriptor for ever.
constexpr auto writeLimit = std::chrono::seconds(120);
// Refused peers are logged at most this often, so another user cannot flood the log.
constexpr auto refusalLogGap = std::chrono::seconds(1);
}  // namespace

// The socket thread's state: the listener, the connections by id, and the replies the GUI thread hands
// back. Only `replies` and `stopping` are shared, under `lock`.
struct AgentSocket::Loop {
    enum class State { reading, waiting, writing };
    struct Conn {
        int fd = -1;
        State state = State::reading;
        QByteArray bytes;  // the request while reading, the reply (its line feed not yet added) while writing
        qsizetype sent = 0;
        Clock::time_point deadline;
    };

    int listenFd = -1;
    int wake[2] = {-1, -1};
    std::map<quint64, Conn> conns;
    quint64 next = 1;
    std::function<void(quint64, Request)> dispatch;
    std::function<void(quint64)> gone;
    std::function<void(const QString&)> log;
    Clock::time_point nextRefusalLog;

    std::mutex lock;
    std::vector<std::pair<quint64, QByteArray>> replies;
    bool stopping = false;

    ~Loop() {
        for (auto& [id, c] : conns) close(c.fd);
        for (int fd : {listenFd, wake[0], wake[1]})
            if (fd >= 0) close(fd);
    }

    void signal() {
        const char byte = 1;
        [[maybe_unused]] const auto n = write(wake[1], &byte, 1);
    }
    void post(quint64 id, QByteArray bytes) {
        {
            std::lock_guard hold(lock);
            replies.emplace_back(id, std::move(bytes));
        }
        signal();
    }
    void stop() {
        {
            std::lock_guard hold(lock);
            stopping = true;
        }
        signal();
    }

    void drop(quint64 id) {
        close(conns[id].fd);
        conns.erase(id);
    }

    void takeReplies() {
        char sink[64];
        while (read(wake[0], sink, sizeof sink) > 0) {}
        std::vector<std::pair<quint64, QByteArray>> ready;
        {
            std::lock_guard hold(lock);
            ready.swap(replies);
        }
        for (auto& [id, bytes] : ready) {
            auto it = conns.find(id);
            if (it == conns.end()) continue;
            it->second = Conn{it->second.fd, State::writing, std::move(bytes), 0, Clock::now() + writeLimit};
        }
    }

    void acceptAll() {
        for (;;) {
            const int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            // Another user's process gets nothing, not even an answer.
            const auto uid = UnixSocket::peerUid(fd);
            if (uid != geteuid()) {
                noteRefusal(uid);
                close(fd);
                continue;
            }
            if (int(conns.size()) >= maxConnections && !dropOldestReading()) {
                close(fd);
                continue;
            }
            conns[next++] = Conn{fd, State::reading, {}, 0, Clock::now() + std::chrono::seconds(readSeconds)};
        }
    }

    // A bridge writes its request as soon as it connects: the connection that has waited longest for
    // one is the likeliest to be idle. False when every connection is past its request.
    bool dropOldestReading() {
        for (auto& [id, c] : conns)  // ids grow with every accept
            if (c.state == State::reading) {
                drop(id);
                return true;
            }
        return false;
    }

    void noteRefusal(std::optional<uid_t> uid) {
        const auto now = Clock::now();
        if (!log || now < nextRefusalLog) return;
        nextRefusalLog = now + refusalLogGap;
        log(QStringLiteral("AI 终端通道拒绝了别的用户的连接 (uid %1)").arg(uid ? QString::number(*uid) : QStringLiteral("?")));
    }

    void readFrom(quint64 id, Conn& c) {
        char buffer[65536];
        for (;;) {
            // Nothing past the longest request and its line feed: a longer one is cut and fails to parse.
            const qsizetype room = maxRequest + 1 - c.bytes.size();
            if (room <= 0) break;
            const ssize_t n = read(c.fd, buffer, size_t(std::min<qsizetype>(qsizetype(sizeof buffer), room)));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) break;
            c.bytes.append(buffer, n);
            if (c.bytes.endsWith('\n')) break;
        }
        const bool tooLong = c.bytes.size() > maxRequest && !c.bytes.endsWith('\n');
        auto request = tooLong ? std::nullopt : parse(c.bytes);
        if (!request) return drop(id);
        c.bytes.clear();
        c.state = State::waiting;
        dispatch(id, std::move(*request));
    }

    // The reply and then its line feed, sent together: adding the line feed to a reply of image data
    // would copy the whole reply.
    void writeTo(quint64 id, Conn& c) {
        char lineFeed = '\n';
        while (c.sent <= c.bytes.size()) {
            iovec parts[2];
            int count = 0;
            if (c.sent < c.bytes.size())
                parts[count++] = {const_cast<char*>(c.bytes.constData() + c.sent), size_t(c.bytes.size() - c.sent)};
            parts[count++] = {&lineFeed, 1};
            msghdr message{};
            message.msg_iov = parts;
            message.msg_iovlen = size_t(count);
            const ssize_t n = sendmsg(c.fd, &message, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) break;
            c.sent += n;
        }
        drop(id);
    }

    int timeoutMs() const {
        std::optional<Clock::time_point> first;
        for (const auto& [id, c] : conns)
            if (c.state != State::waiting && (!first || c.deadline < *first)) first = c.deadline;
        if (!first) return -1;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*first - Clock::now()).count();
        return int(std::clamp<long long>(left, 0, 60000));
    }

    void run() {
        for (;;) {
            std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {listenFd, POLLIN, 0}};
            std::vector<quint64> ids;
            // A connection whose tool runs is watched only for its client hanging up (a client that
            // merely ends its stream still waits for the reply).
            for (const auto& [id, c] : conns) {
                const short events = c.state == State::reading ? POLLIN : c.state == State::writing ? POLLOUT : 0;
                fds.push_back({c.fd, events, 0});
                ids.push_back(id);
            }
            if (poll(fds.data(), nfds_t(fds.size()), timeoutMs()) < 0 && errno != EINTR) return;
            {
                std::lock_guard hold(lock);
                if (stopping) return;
            }
            if (fds[0].revents) takeReplies();
            if (fds[1].revents) acceptAll();
            for (size_t i = 0; i < ids.size(); ++i) {
                if (!fds[i + 2].revents) continue;
                auto it = conns.find(ids[i]);
                if (it == conns.end()) continue;
                if (it->second.state == State::reading) readFrom(ids[i], it->second);
                else if (it->second.state == State::writing) writeTo(ids[i], it->second);
                else if (fds[i + 2].revents & (POLLHUP | POLLERR)) {
                    drop(ids[i]);
                    gone(ids[i]);
                }
            }
            const auto now = Clock::now();
            std::vector<quint64> late;
            for (const auto& [id, c] : conns)
                if (c.state != State::waiting && c.deadline <= now) late.push_back(id);
            for (quint64 id : late) drop(id);
        }
    }
};

AgentSocket::AgentSocket(Runner runner, QString path, QObject* parent)
    : QObject(parent),
      runner_(std::move(runner)),
      running_(std::make_shared<Running>()),
      path_(path.isEmpty() ? defaultPath() : std::move(path)) {}

AgentSocket::~AgentSocket() {
    if (!thread_.joinable()) return;
    loop_->stop();
    thread_.join();
}

QString AgentSocket::defaultPath() { return Paths::support() + QStringLiteral("/agent.sock"); }

bool AgentSocket::start(const std::function<void(const QString&)>& log) {
    if (thread_.joinable()) return true;
    auto fail = [&](const QString& why) {
        if (log) log(QStringLiteral("AI 终端通道开不了: ") + why);
        return false;
    };
    const QString folder = QFileInfo(path_).path();
    if (!Paths::ensurePrivateDir(folder)) return fail(QStringLiteral("socket folder is not private"));
    UnixSocket::Listener listener = UnixSocket::listen(path_);
    if (listener.fd < 0) return fail(listener.error);
    auto loop = std::make_shared<Loop>();
    loop->listenFd = listener.fd;
    loop->log = log;
    if (pipe2(loop->wake, O_NONBLOCK | O_CLOEXEC) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    loop->dispatch = [this](quint64 id, Request request) {
        QMetaObject::invokeMethod(this, [this, id, request] { runTool(id, request); }, Qt::QueuedConnection);
    };
    loop->gone = [this](quint64 id) { QMetaObject::invokeMethod(this, [this, id] { cancel(id); }, Qt::QueuedConnection); };
    loop_ = loop;
    thread_ = std::thread([loop] { loop->run(); });
    return true;
}

std::optional<AgentSocket::Request> AgentSocket::parse(const QByteArray& bytes) {
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject() || !doc.object().value("tool").isString()) return std::nullopt;
    return Request{doc.object().value("tool").toString(), doc.object().value("args").toObject()};
}

void AgentSocket::runTool(quint64 id, Request request) {
    auto cancel = std::make_shared<CallCancel>();
    (*running_)[id] = cancel;
    [](std::weak_ptr<Loop> weak, std::shared_ptr<Running> running, Runner runner, quint64 id, Request request,
       std::shared_ptr<CallCancel> cancel) -> QCoro::Task<> {
        QByteArray reply;
        try {
            reply = co_await runner(request.tool, request.args, cancel);
        } catch (...) {
            reply.clear();
        }
        running->erase(id);
        if (auto loop = weak.lock()) loop->post(id, std::move(reply));
    }(loop_, running_, runner_, id, std::move(request), cancel);
}

void AgentSocket::cancel(quint64 id) {
    const auto it = running_->find(id);
    if (it == running_->end()) return;
    const auto cancel = it->second;  // cancelling may end the call, which erases its entry
    cancel->cancel();
}
