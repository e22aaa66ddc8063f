#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <sys/types.h>

// The desktop session of a process started with a short environment. Hosts of AI agents start their
// tool servers with only HOME, PATH and a few more, without the display, its authority file or the
// runtime folder; the host itself, an ancestor of ours, still has them. Only ancestors that run as our
// user all the way up count: no other user's process is read or trusted. Of that ancestor's environment
// only the session's own variables are taken: the host may have stripped the rest on purpose, and
// loader variables (LD_PRELOAD and the like) must never reach a program we start.
namespace SessionEnvironment {
inline constexpr int maxSteps = 8;

// Whether a variable describes the desktop session: the display and its authority file, the runtime
// folder, the session bus, the session type and desktop, the locale.
bool isSessionVariable(QByteArrayView name);

// The session variables ("NAME=value" entries) of the nearest ancestor of `pid` with a DISPLAY, walking
// parent links through processes of the uid `uid` only, at most `maxSteps` up; empty when there is
// none. `proc` is where the process table is mounted. Each process is read through one opened folder
// of it, so a pid that is reused meanwhile cannot mix two processes.
QList<QByteArray> ofNearestDisplay(pid_t pid, uid_t uid, const QString& proc = QStringLiteral("/proc"));

// Sets every variable of those that this process does not have; true when an ancestor was found.
bool adoptFromAncestors();
}
