#include "platform/WorkerPool.h"

#include "support/ThreadNames.h"

#include <QSet>
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>

namespace {
WorkerPool::Kept kept(QStringLiteral("test-kept"), 3);

// The thread a job ran on. Waits on a plain future: a QFuture's wait may run the job on the waiting thread.
Qt::HANDLE runOne(QThreadPool& pool) {
    std::promise<Qt::HANDLE> ran;
    std::future<Qt::HANDLE> thread = ran.get_future();
    pool.start([&ran] { ran.set_value(QThread::currentThreadId()); });
    return thread.get();
}

// Runs `jobs` jobs that each wait until all of them run at once, so they need that many threads, and
// waits for all to end (not with waitForDone(): that ends the pool's threads).
void runTogether(QThreadPool& pool, int jobs) {
    std::mutex lock;
    std::condition_variable moved;
    int running = 0, ended = 0;
    for (int i = 0; i < jobs; ++i)
        pool.start([&] {
            std::unique_lock hold(lock);
            ++running;
            moved.notify_all();
            moved.wait(hold, [&] { return running >= jobs; });
            ++ended;
            moved.notify_all();
        });
    std::unique_lock hold(lock);
    moved.wait(hold, [&] { return ended >= jobs; });
}
}  // namespace

// A pool that grew a thread whenever work overlapped, and let threads go when idle, changed the
// process's threads and descriptors from one capture to the next.
TEST(WorkerPool, AKeptPoolHasAllItsThreadsFromTheStartAndKeepsThem) {
    EXPECT_EQ(threadsNamed("test-kept"), 0);  // not made before its first use
    WorkerPool::startKept();
    ASSERT_EQ(threadsNamedOnceSettled("test-kept", 3), 3);

    QSet<Qt::HANDLE> ran;
    for (int i = 0; i < 20; ++i) ran.insert(runOne(kept()));  // one at a time, as captures come
    EXPECT_LE(ran.size(), 3);
    runTogether(kept(), 3);
    EXPECT_EQ(threadsNamed("test-kept"), 3);

    WorkerPool::startKept();  // made once
    EXPECT_EQ(threadsNamed("test-kept"), 3);
}
