#pragma once
#include <QFuture>
#include <QFutureWatcher>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include "base/TaskFuture.h"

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

// A future of its own that ends with `future` (with `fallback` when that one ends without a result).
// Qt keeps one continuation per future, and a second then() silently drops the first: a future that
// several readers chain onto is handed to each through one of these.
template <typename T>
QCoro::Task<T> settledOr(QFuture<T> future, T fallback) {
    std::optional<T> value = co_await settled(future);
    co_return value ? std::move(*value) : std::move(fallback);
}
template <typename T>
QFuture<T> follow(QFuture<T> future, T fallback = T()) {
    return TaskFuture::of(settledOr(std::move(future), std::move(fallback)));
}

// Sleeps at least `ms`: a plain timer may fire a little early, and some waits are promises to the user.
inline QCoro::Task<> sleepAtLeast(qint64 ms) {
    QElapsedTimer clock;
    clock.start();
    for (qint64 left = ms; left > 0; left = ms - clock.elapsed()) co_await QCoro::sleepFor(std::chrono::milliseconds(left));
}
