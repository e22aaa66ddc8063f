#include "platform/WorkerPool.h"

#include <QMutex>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <vector>

namespace WorkerPool {
namespace {
// Each job holds its thread until all have begun, so the pool cannot hand two of them to one thread.
// A pool kept busy by earlier work cannot start them all: the jobs then give up rather than hold
// their threads.
struct Gate {
    std::mutex lock;
    std::condition_variable moved;
    int begun = 0;
};

void startAll(QThreadPool* pool, const std::function<void()>& setup) {
    const int threads = pool->maxThreadCount();
    auto gate = std::make_shared<Gate>();
    for (int i = 0; i < threads; ++i)
        pool->start([gate, threads, setup] {
            if (setup) setup();
            std::unique_lock hold(gate->lock);
            ++gate->begun;
            gate->moved.notify_all();
            gate->moved.wait_for(hold, std::chrono::seconds(5), [&] { return gate->begun >= threads; });
        });
}

std::vector<Kept*>& allKept() {
    static std::vector<Kept*> all;
    return all;
}

struct Tracked {
    QMutex lock;
    QList<QPointer<QThreadPool>> pools;
};
Tracked& tracked() {
    static auto* known = new Tracked;
    return *known;
}
}  // namespace

QThreadPool* named(const QString& name, int threads) {
    auto* pool = new QThreadPool;
    pool->setObjectName(name);
    pool->setMaxThreadCount(threads);
    pool->setExpiryTimeout(-1);
    return track(pool);
}

QThreadPool* track(QThreadPool* pool) {
    QMutexLocker hold(&tracked().lock);
    tracked().pools.append(pool);
    return pool;
}

QList<QThreadPool*> all() {
    QList<QThreadPool*> out{QThreadPool::globalInstance()};
    QMutexLocker hold(&tracked().lock);
    for (const QPointer<QThreadPool>& pool : tracked().pools)
        if (pool) out.append(pool.data());
    return out;
}

Kept::Kept(QString name, int threads, std::function<void()> setup, QThread::Priority priority)
    : name_(std::move(name)), threads_(threads), setup_(std::move(setup)), priority_(priority) {
    allKept().push_back(this);
}

QThreadPool& Kept::operator()() {
    std::call_once(made_, [this] {
        pool_ = named(name_, threads_);
        pool_->setThreadPriority(priority_);
        startAll(pool_, setup_);
    });
    return *pool_;
}

void startKept() {
    for (Kept* pool : allKept()) (*pool)();
}

}
