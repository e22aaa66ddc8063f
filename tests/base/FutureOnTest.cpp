#include "base/FutureOn.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {
// A job that runs until the test lets it end.
struct Held {
    QSemaphore started, release;
    QFuture<int> run(QThreadPool& pool, int value) {
        return QtConcurrent::run(&pool, [this, value] {
            started.release();
            release.acquire();
            return value;
        });
    }
};
}  // namespace

TEST(FutureOn, DeliversTheResultOnTheContextThreadAndNothingForAFutureWithout) {
    QThreadPool pool;
    QObject context;
    Held held;
    QThread* calledOn = nullptr;
    int got = 0;
    FutureOn::then(&context, held.run(pool, 7), [&](int v) {
        calledOn = QThread::currentThread();
        got = v;
    });
    held.release.release();
    QTRY_COMPARE_WITH_TIMEOUT(got, 7, 10000);
    EXPECT_EQ(calledOn, context.thread());

    bool voidDone = false;
    FutureOn::then(&context, QtConcurrent::run(&pool, [] {}), [&] { voidDone = true; });
    QTRY_VERIFY_WITH_TIMEOUT(voidDone, 10000);

    // Cancelled, or failed without a result: the callback is not called with a result that is not there.
    bool called = false;
    QPromise<int> promise;
    QFuture<int> empty = promise.future();
    promise.start();
    promise.future().cancel();
    promise.finish();
    FutureOn::then(&context, empty, [&](int) { called = true; });
    bool ready = false;
    FutureOn::then(&context, QtFuture::makeReadyFuture(1), [&](int) { ready = true; });  // comes after the empty one
    QTRY_VERIFY_WITH_TIMEOUT(ready, 10000);
    EXPECT_FALSE(called);
    pool.waitForDone();
}

// The context dies while the work runs, and many times just as it ends: the callback never runs and
// nothing is delivered to the dead object (the event loop would crash on it, or the sanitizer report it).
TEST(FutureOn, AContextDestroyedWhileTheWorkRunsGetsNothing) {
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    std::atomic<int> calls{0};
    {
        Held held;
        auto context = std::make_unique<QObject>();
        FutureOn::then(context.get(), held.run(pool, 1), [&](int) { ++calls; });
        held.started.acquire();
        context.reset();
        held.release.release();
        ASSERT_TRUE(pool.waitForDone(10000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 0);
    }
    for (int round = 0; round < 2000; ++round) {
        auto context = std::make_unique<QObject>();
        FutureOn::then(context.get(), QtConcurrent::run(&pool, [round] { return round; }), [&](int) { ++calls; });
        context.reset();
        if (round % 50 == 0) QCoreApplication::processEvents();
    }
    ASSERT_TRUE(pool.waitForDone(30000));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}
