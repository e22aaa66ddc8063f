#pragma once
// A started task as a future that any number of callers (or Qt's continuations) can wait on. The task
// runs on; its result lands in the future when it ends. The task must not throw.
//
//   QFuture<std::optional<QImage>> f = TaskFuture::of(ShotExport::scanned<QImage>(op));
#include <QFuture>
#include <QPromise>
#include <qcoro/qcorotask.h>

#include <memory>

namespace TaskFuture {

template <typename T>
QCoro::Task<> fulfil(std::shared_ptr<QPromise<T>> promise, QCoro::Task<T> task) {
    T result = co_await std::move(task);
    promise->addResult(std::move(result));
    promise->finish();
}

template <typename T>
QFuture<T> of(QCoro::Task<T> task) {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> future = promise->future();
    fulfil<T>(promise, std::move(task));
    return future;
}

}  // namespace TaskFuture
