#pragma once
#include <QMutex>
#include <QMutexLocker>

// Proves that an operation under test did or did not run: the operation sets it, a check reads it,
// both under the lock (the operation runs on a scan thread).
class ScanProbe {
public:
    void set() {
        QMutexLocker hold(&lock_);
        value_ = true;
    }
    bool value() const {
        QMutexLocker hold(&lock_);
        return value_;
    }

private:
    mutable QMutex lock_;
    bool value_ = false;
};
