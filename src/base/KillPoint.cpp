/*
 * Ends the process abruptly at one named step when the environment asks for it.
 */
#include "base/KillPoint.h"

#include "base/PointLog.h"

#include <QByteArray>
#include <QString>

#include <csignal>
#include <cstdio>

void KillPoint::at(const char* step) {
    static const QByteArray wanted = qgetenv("VORNTIDE_KILL_AT");
    if (wanted.isEmpty() || wanted != step || !qEnvironmentVariableIsSet("DADIDU_DADUZED_ODO")) return;
    PointLog::write(QStringLiteral("test kill at %1").arg(QLatin1String(step)));
    // SIGKILL skips stdio's own flush, so buffered output is written here.
    std::fflush(nullptr);
    std::raise(SIGKILL);
}
