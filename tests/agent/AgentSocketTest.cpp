#include "agent/AgentSocket.h"
#include "agent/CallCancel.h"
#include "platform/UnixSocket.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

#include <cerrno>

#include <future>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
struct Fixture {
    QTemporaryDir dir;
    QString folder = dir.path() + "/sup";
    QString path = folder + "/agent.sock";
    std::mutex logLock;  // the socket thread logs refused peers
    QStringList log;
    QList<QString> tools;

    QStringList logged() {
        std::lock_guard hold(logLock);
        return log;
    }

    Fixture() { QDir().mkpath(folder); chmod(QFile::encodeName(folder).constData(), 0700); }

    std::unique_ptr<AgentSocket> start() {
        auto s = std::make_unique<AgentSocket>(
            [this](QString tool, QJsonObject args, std::shared_ptr<CallCancel>) -> QCoro::Task<QByteArray> {
                tools << tool;
                co_return QJsonDocument(QJsonObject{{"tool", tool}, {"args", args}}).toJson(QJsonDocument::Compact);
            },
            path);
        s->start([this](const QString& line) {
            std::lock_guard hold(logLock);
            log << line;
        });
        return s;
    }
};

// Sends `request` from a client thread and reads until the app closes; the GUI loop keeps running.
QByteArray exchange(const QString& path, const QByteArray& request, bool endStream = false) {
    auto reply = std::async(std::launch::async, [path, request, endStream] {
        const int fd = UnixSocket::connect(path);
        if (fd < 0) return QByteArray("<no connection>");
        UnixSocket::writeAll(fd, request);
        if (endStream) shutdown(fd, SHUT_WR);
        QByteArray all;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) all.append(buffer, n);
        close(fd);
        return all;
    });
    while (reply.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) QCoreApplication::processEvents();
    return reply.get();
}
}  // namespace

TEST(AgentSocket, AnswersOneRequestPerConnection) {
    Fixture f;
    auto socket = f.start();
    ASSERT_TRUE(f.log.isEmpty()) << f.log.join("\n").toStdString();
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(f.path).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(exchange(f.path, "{\"tool\":\"t\",\"args\":{\"a\":1}}\n"), "{\"args\":{\"a\":1},\"tool\":\"t\"}\n");
    // Arguments that are no object count as none; a stream ended without its line feed is served.
    EXPECT_EQ(exchange(f.path, "{\"tool\":\"t\",\"args\":[1]}\n"), "{\"args\":{},\"tool\":\"t\"}\n");
    EXPECT_EQ(exchange(f.path, "{\"tool\":\"u\"}", true), "{\"args\":{},\"tool\":\"u\"}\n");
    // A reply far larger than the socket's buffer arrives whole, with its one line feed.
    const QByteArray large(900 * 1024, 'x');
    EXPECT_EQ(exchange(f.path, "{\"tool\":\"t\",\"args\":{\"a\":\"" + large + "\"}}\n"),
              "{\"args\":{\"a\":\"" + large + "\"},\"tool\":\"t\"}\n");
}

TEST(AgentSocket, ClosesWithoutReplyWhatIsNoRequest) {
    Fixture f;
    auto socket = f.start();
    for (const QByteArray& bad : {QByteArray("{\"tool\":3}\n"), QByteArray("[\"tool\"]\n"), QByteArray("nope\n"),
                                  QByteArray("{\"tool\":\"a\"}\n{\"tool\":\"b\"}\n")})
        EXPECT_EQ(exchange(f.path, bad), QByteArray()) << bad.constData();
    // One byte over the longest request the stdio bridge passes on: cut and refused.
    const auto request = [](qsizetype size) {
        const QByteArray frame = "{\"tool\":\"\"}";
        return "{\"tool\":\"" + QByteArray(size - frame.size(), 'x') + "\"}\n";
    };
    EXPECT_EQ(exchange(f.path, request(AgentSocket::maxRequest + 1)), QByteArray());
    EXPECT_TRUE(f.tools.isEmpty());
    // The longest itself is served.
    EXPECT_FALSE(exchange(f.path, request(AgentSocket::maxRequest)).isEmpty());
    EXPECT_EQ(f.tools.size(), 1);
}

TEST(AgentSocket, AStalledClientDoesNotHoldUpOthers) {
    Fixture f;
    auto socket = f.start();
    const int stalled = UnixSocket::connect(f.path);
    ASSERT_GE(stalled, 0);
    UnixSocket::writeAll(stalled, "{\"tool\":");  // and never the rest
    EXPECT_EQ(exchange(f.path, "{\"tool\":\"t\"}\n"), "{\"args\":{},\"tool\":\"t\"}\n");
    close(stalled);
}

TEST(AgentSocket, IdleConnectionsMakeRoomForARequest) {
    Fixture f;
    auto socket = f.start();
    // A full house of connections that say nothing: the oldest gives way, the request is answered.
    std::vector<int> idle;
    for (int i = 0; i < AgentSocket::maxConnections; ++i) {
        idle.push_back(UnixSocket::connect(f.path));
        ASSERT_GE(idle.back(), 0);
    }
    EXPECT_EQ(exchange(f.path, "{\"tool\":\"t\"}\n"), "{\"args\":{},\"tool\":\"t\"}\n");
    pollfd first{idle.front(), POLLIN, 0};
    EXPECT_EQ(poll(&first, 1, 2000), 1);
    char byte;
    EXPECT_EQ(read(idle.front(), &byte, 1), 0);
    for (int fd : idle) close(fd);
}

TEST(AgentSocket, AClientThatHangsUpCancelsItsCallOneThatEndsItsStreamIsAnswered) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/sup";
    QDir().mkpath(folder);
    chmod(QFile::encodeName(folder).constData(), 0700);
    QStringList ends;
    AgentSocket socket(
        [&](QString tool, QJsonObject, std::shared_ptr<CallCancel> cancel) -> QCoro::Task<QByteArray> {
            const auto fired = co_await qCoro(cancel.get(), &CallCancel::cancelled, std::chrono::milliseconds(1500));
            ends << tool + (fired ? " cancelled" : " answered");
            co_return "{}";
        },
        folder + "/agent.sock");
    ASSERT_TRUE(socket.start());
    const int leaving = UnixSocket::connect(socket.path());
    ASSERT_GE(leaving, 0);
    UnixSocket::writeAll(leaving, "{\"tool\":\"gone\"}\n");
    // The client closes while its tool runs: the tool hears of it.
    close(leaving);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ends.contains("gone cancelled"); }, 1000)) << ends.join(", ").toStdString();
    EXPECT_EQ(exchange(socket.path(), "{\"tool\":\"half\"}", true), "{}\n");
    EXPECT_EQ(ends, (QStringList{"gone cancelled", "half answered"}));
}

TEST(AgentSocket, RefusesAFolderThatIsNotPrivateAndKeepsFilesThatAreNoSocket) {
    {
        Fixture f;
        chmod(QFile::encodeName(f.folder).constData(), 0755);
        auto s = std::make_unique<AgentSocket>([](QString, QJsonObject, std::shared_ptr<CallCancel>) -> QCoro::Task<QByteArray> { co_return {}; }, f.path);
        // The app makes its folder private itself; a folder that is a link is refused.
        EXPECT_TRUE(s->start());
    }
    {
        Fixture f;
        const QString link = f.dir.path() + "/link";
        ASSERT_EQ(symlink(QFile::encodeName(f.folder).constData(), QFile::encodeName(link).constData()), 0);
        QStringList log;
        AgentSocket s([](QString, QJsonObject, std::shared_ptr<CallCancel>) -> QCoro::Task<QByteArray> { co_return {}; }, link + "/agent.sock");
        EXPECT_FALSE(s.start([&](const QString& line) { log << line; }));
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].startsWith("AI 终端通道开不了: "));
    }
    {
        Fixture f;
        QFile keep(f.path);
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
        keep.write("mine");
        keep.close();
        auto s = f.start();
        EXPECT_EQ(f.log.size(), 1);
        EXPECT_TRUE(QFile::exists(f.path));
        ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
        EXPECT_EQ(keep.readAll(), "mine");
    }
}

TEST(AgentSocket, AStaleSocketIsReplaced) {
    Fixture f;
    { auto first = f.start(); }
    ASSERT_TRUE(QFile::exists(f.path));
    auto second = f.start();
    EXPECT_TRUE(f.log.isEmpty());
    EXPECT_EQ(exchange(f.path, "{\"tool\":\"t\"}\n"), "{\"args\":{},\"tool\":\"t\"}\n");
}

TEST(AgentSocket, APeerOfAnotherUserGetsNoReply) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    Fixture f;
    auto listener = f.start();
    // Open the way on purpose, so that only the peer check stands between the two users.
    chmod(QFile::encodeName(f.dir.path()).constData(), 0755);
    chmod(QFile::encodeName(f.folder).constData(), 0755);
    chmod(QFile::encodeName(f.path).constData(), 0666);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(f.path);
        std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(3);
        const char request[] = "{\"tool\":\"t\"}\n";
        // The app may drop the connection before the request is written: no signal, and that is a refusal too.
        if (send(fd, request, sizeof request - 1, MSG_NOSIGNAL) < 0 && errno != EPIPE && errno != ECONNRESET) _exit(4);
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        _exit(n == 0 || n < 0 ? 0 : 5);
    }
    close(pipeFds[1]);
    int status = -1;
    while (waitpid(child, &status, WNOHANG) == 0) QCoreApplication::processEvents();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(f.tools.isEmpty());
    EXPECT_EQ(f.logged(), QStringList{"AI 终端通道拒绝了别的用户的连接 (uid 65534)"});
    close(pipeFds[0]);
}
