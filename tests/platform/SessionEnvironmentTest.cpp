#include "platform/SessionEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {
// A process table of our own making: pid, parent, the four uids, the environment.
struct Proc {
    QTemporaryDir dir;
    void add(pid_t pid, pid_t parent, QList<uid_t> uids, const QByteArray& entries) {
        const QString folder = dir.path() + "/" + QString::number(pid);
        QDir().mkpath(folder);
        QFile status(folder + "/status");
        status.open(QIODevice::WriteOnly);
        status.write("Name:\tx\nPPid:\t" + QByteArray::number(parent) + "\nUid:\t" + QByteArray::number(uids[0]) + "\t" +
                     QByteArray::number(uids[1]) + "\t" + QByteArray::number(uids[2]) + "\t" + QByteArray::number(uids[3]) + "\n");
        QFile env(folder + "/environ");
        env.open(QIODevice::WriteOnly);
        env.write(entries);
    }
};
// An environ file: the entries each ended by a zero byte.
QByteArray envFile(const QList<QByteArray>& entries) {
    QByteArray out;
    for (const QByteArray& e : entries) out += e + '\0';
    return out;
}
constexpr uid_t me = 1000;
const QList<uid_t> mine{me, me, me, me};
}  // namespace

TEST(SessionEnvironment, TakesTheNearestAncestorOfOursWithADisplay) {
    struct Case {
        const char* what;
        QList<uid_t> hostUids;  // the bridge's parent, which has no display
        QByteArray shellEnv;    // its parent's
        QList<uid_t> shellUids;
        QByteArray expected;  // the DISPLAY entry found, or nothing
    } cases[] = {
        {"the host's shell", mine, envFile({"DISPLAY=:5", "XAUTHORITY=/h/.Xauthority", "LD_PRELOAD=/tmp/x.so"}), mine, "DISPLAY=:5"},
        {"an empty display does not count", mine, envFile({"DISPLAY="}), mine, "DISPLAY=:1"},
        {"no walking past another user", {me, 0, me, me}, envFile({"DISPLAY=:5"}), mine, ""},
        {"nor taking from one", mine, envFile({"DISPLAY=:5"}), {me, me, 1001, me}, ""},
    };
    for (const Case& c : cases) {
        Proc proc;
        proc.add(300, 200, mine, "HOME=/h");
        proc.add(200, 100, c.hostUids, envFile({"HOME=/h", "PATH=/bin"}));
        proc.add(100, 50, c.shellUids, c.shellEnv);
        proc.add(50, 1, mine, envFile({"DISPLAY=:1"}));
        const QList<QByteArray> found = SessionEnvironment::ofNearestDisplay(300, me, proc.dir.path());
        QByteArray display;
        for (const QByteArray& e : found)
            if (e.startsWith("DISPLAY=")) display = e;
        EXPECT_EQ(display, c.expected) << c.what;
        if (c.expected == "DISPLAY=:5") {
            EXPECT_EQ(found, (QList<QByteArray>{"DISPLAY=:5", "XAUTHORITY=/h/.Xauthority"})) << c.what;
        }
    }
}

TEST(SessionEnvironment, LooksOnlySoFarUp) {
    Proc proc;
    const pid_t top = 100 + SessionEnvironment::maxSteps + 1;
    proc.add(top, 1, mine, envFile({"DISPLAY=:7"}));
    for (pid_t pid = 100; pid < top; ++pid) proc.add(pid, pid + 1, mine, "HOME=/h");
    EXPECT_TRUE(SessionEnvironment::ofNearestDisplay(100, me, proc.dir.path()).isEmpty());
    EXPECT_FALSE(SessionEnvironment::ofNearestDisplay(102, me, proc.dir.path()).isEmpty());
}

TEST(SessionEnvironment, TakesOnlyTheSessionsOwnVariables) {
    struct Case {
        const char* name;
        bool taken;
    } cases[] = {
        {"DISPLAY", true},
        {"XAUTHORITY", true},
        {"XDG_RUNTIME_DIR", true},
        {"DBUS_SESSION_BUS_ADDRESS", true},
        {"XDG_SESSION_TYPE", true},
        {"XDG_CURRENT_DESKTOP", true},
        {"DESKTOP_SESSION", true},
        {"LANG", true},
        {"LANGUAGE", true},
        {"LC_ALL", true},
        {"LC_CTYPE", true},
        {"LC_MEASUREMENT", true},
        // The loader's, and whatever else the host may have stripped on purpose.
        {"LD_PRELOAD", false},
        {"LD_LIBRARY_PATH", false},
        {"LD_AUDIT", false},
        {"GCONV_PATH", false},
        {"PATH", false},
        {"HOME", false},
        {"OPENAI_API_KEY", false},
        {"QT_PLUGIN_PATH", false},
        {"XDG_DATA_HOME", false},
        {"DISPLAY_", false},
        {"display", false},
        {"LC_", false},
        {"LC_all", false},
        {"LC_X=Y", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SessionEnvironment::isSessionVariable(c.name), c.taken) << c.name;
}

// A real process table: a shell of ours with a display and more in its environment, and its child,
// whose nearest ancestor with a display it is.
TEST(SessionEnvironment, ReadsARealAncestorAndKeepsOnlyItsSession) {
    QProcess shell;
    QProcessEnvironment env;
    env.insert("DISPLAY", ":77");
    env.insert("LANG", "C.UTF-8");
    env.insert("LD_PRELOAD", "libc.so.6");
    env.insert("SECRET_TOKEN", "x");
    env.insert("PATH", "/usr/bin:/bin");
    shell.setProcessEnvironment(env);
    shell.start("/bin/sh", {"-c", "sleep 30 & echo $!; wait"});
    ASSERT_TRUE(shell.waitForReadyRead(10000));
    bool ok = false;
    const pid_t child = pid_t(shell.readLine().trimmed().toLong(&ok));
    ASSERT_TRUE(ok);
    const QList<QByteArray> found = SessionEnvironment::ofNearestDisplay(child, geteuid());
    kill(child, SIGTERM);
    shell.waitForFinished(10000);
    QList<QByteArray> sorted = found;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (QList<QByteArray>{"DISPLAY=:77", "LANG=C.UTF-8"}));
}
