#pragma once
// The program's own worker pools between tests: a test program runs its suites in one process, so
// work a test leaves running would read the files, settings and environment of the tests after it.
#include "platform/WorkerPool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

namespace QuietPools {

inline QStringList busy() {
    QStringList names;
    for (QThreadPool* pool : WorkerPool::all())
        if (pool->activeThreadCount() > 0)
            names << (pool == QThreadPool::globalInstance() ? QStringLiteral("Qt's shared pool") : pool->objectName());
    return names;
}

// Waits until no pool runs work, handling events meanwhile (work may be waiting on the GUI thread), for
// at most `ms`. Gives the pools still busy then.
inline QStringList waitIdle(int ms) {
    const QDeadlineTimer deadline(ms);
    for (QStringList names = busy();; names = busy()) {
        if (names.isEmpty() || deadline.hasExpired()) return names;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// How long work a test left behind may take to end before that test fails: long enough for a slow
// sanitizer build on a busy machine, short of what only stuck work takes.
inline constexpr int limitMs = 30000;

}  // namespace QuietPools
