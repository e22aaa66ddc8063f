#pragma once
#include <QFuture>
#include <QFutureWatcher>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <QElapsedTimer>
#include <chrono>

#include <optional>

// Awaits a future on the GUI thread and yields its result, or nothing when it ended without one
// (cancelled or failed), where awaiting the future itself would read a result that is not there.
template <typename T>
QCoro::Task<std::optional<T>> settled(QFuture<T> future) {
    if (!future.isFinished()) {
        QFutureWatcher<T> watcher;
        watcher.setFuture(future);
        if (!future.isFinished()) co_await qCoro(&watcher, &QFutureWatcherBase::finished);
    }
    if (future.isCanceled() || future.resultCount() == 0) co_return std::nullopt;
    co_return future.result();
}

// Sleeps at least `ms`: a plain timer may fire a little early, and some waits are promises to the user.
inline QCoro::Task<> sleepAtLeast(qint64 ms) {
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = ms; left > 0; left = ms - clock.elapsed()) co_await QCoro::sleepFor(std::chrono::milliseconds(left));
}
