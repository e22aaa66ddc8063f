#pragma once
#include <QString>
#include <QThreadPool>

namespace WorkerPool {
// A named pool whose threads never expire, for work that keeps per-thread state (an X connection,
// a recognition engine). Made once by its user and kept for the life of the process.
inline QThreadPool* make(const QString& name, int threads) {
    auto* pool = new QThreadPool;
    pool->setObjectName(name);
    pool->setMaxThreadCount(threads);
    pool->setExpiryTimeout(-1);
    return pool;
}
}
