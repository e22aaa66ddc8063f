#include "platform/SessionEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        {"the host's shell", mine, envFile({"DISPLAY=:5", "XAUTHORITY=/h/.Xauthority"}), mine, "DISPLAY=:5"},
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
            EXPECT_TRUE(found.contains("XAUTHORITY=/h/.Xauthority")) << c.what;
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
