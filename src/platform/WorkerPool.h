#pragma once
#include <QList>
#include <QString>
#include <QThread>
#include <QThreadPool>

#include <functional>
#include <mutex>

// Pools whose threads all start together and never end, so the process holds the same threads, and
// with them the same descriptors (each thread's wake-up descriptor, its X connection), from start-up
// to exit however the work is spread in time.
namespace WorkerPool {
// A named pool whose threads, started on demand, never expire: for work that keeps per-thread state
// (an X connection, a recognition engine). Made once by its user and kept for the life of the process.
QThreadPool* named(const QString& name, int threads);

// Remembers a pool of the program's own made elsewhere (named() and Kept remember theirs), so whoever
// must know that no work is running (the tests, between cases) sees them all.
QThreadPool* track(QThreadPool* pool);
// Every remembered pool still alive, Qt's shared pool first.
QList<QThreadPool*> all();

// A pool the process keeps, declared at namespace scope: made on first use, or with every other kept
// pool by startKept(), with all its threads started at once, each running `setup` first (opening
// what it keeps).
class Kept {
public:
    Kept(QString name, int threads, std::function<void()> setup = {},
         QThread::Priority priority = QThread::InheritPriority);
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    QThreadPool& operator()();

private:
    QString name_;
    int threads_;
    std::function<void()> setup_;
    QThread::Priority priority_;
    std::once_flag made_;
    QThreadPool* pool_ = nullptr;
};

// Makes every kept pool now: at start-up, so later work finds every thread it will ever use.
void startKept();

}
