#pragma once
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <utility>

namespace FutureOn {

// Calls `done` with the future's result on `context`'s thread once the future ends with one; never
// after `context` is gone. Qt's own then(context, …) posts from the worker thread to the context it
// checked a moment before, so a context destroyed just as the work ends gets an event after its death
// (a crash in the event loop later); a watcher owned by the context is disconnected under the future's
// lock instead.
template <typename T, typename F>
void then(QObject* context, QFuture<T> future, F done) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, future, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         if constexpr (std::is_void_v<T>) {
                             if (!future.isCanceled()) done();
                         } else {
                             if (!future.isCanceled() && future.resultCount() > 0) done(future.result());
                         }
                     });
    watcher->setFuture(std::move(future));
}

}  // namespace FutureOn
