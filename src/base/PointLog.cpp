#include "base/PointLog.h"

#include "base/Paths.h"
#include "platform/LineFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <atomic>
#include <cstdio>

namespace {
// The agent stdio mode ("vorntide mcp") must keep stdout for its protocol, whoever logs first.
bool startedAsAgentBridge() {
    QFile cmd(QStringLiteral("/proc/self/cmdline"));
    if (!cmd.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> args = cmd.readAll().split('\0');
    return args.size() > 1 && args[1] == "mcp";
}
std::atomic<bool> echoOn{!startedAsAgentBridge()};
QMutex appendLock;

QString stamp() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")); }
}

QString PointLog::file() {
    const QString over = qEnvironmentVariable("DADIDU_DADUZED_ODO");
    return (over.isEmpty() ? Paths::logs() : over) + "/point.log";
}

void PointLog::setEcho(bool on) { echoOn = on; }
bool PointLog::echo() { return echoOn; }

void PointLog::write(const QString& text) {
    const QByteArray line = (stamp() + ' ' + text + '\n').toUtf8();
    if (echoOn) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fflush(stdout);
    }
    const QString path = file();
    QMutexLocker hold(&appendLock);
    Paths::ensurePrivateDir(QFileInfo(path).absolutePath());
    LineFile::append(path, line);
}
