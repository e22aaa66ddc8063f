#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

// The desktop session of a process started with a short environment. Hosts of AI agents start their
// tool servers with only HOME, PATH and a few more, without the display, its authority file or the
// runtime folder; the host itself, an ancestor of ours, still has them. Only ancestors that run as our
// user all the way up count: no other user's process is read or trusted.
namespace SessionEnvironment {
inline constexpr int maxSteps = 8;

// The environment ("NAME=value" entries) of the nearest ancestor of `pid` with a DISPLAY, walking
// parent links through processes of the uid `uid` only, at most `maxSteps` up; empty when there is
// none. `proc` is where the process table is mounted.
QList<QByteArray> ofNearestDisplay(pid_t pid, uid_t uid, const QString& proc = QStringLiteral("/proc"));

// Sets every variable of that environment that this process does not have; true when one was found.
bool adoptFromAncestors();
}
