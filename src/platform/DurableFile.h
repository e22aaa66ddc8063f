#pragma once
// An exclusive advisory lock on a lock file shared by every process working on one folder. (Whole
// files are replaced with PrivateFile::replace.)
#include <QString>

#include <chrono>

namespace DurableFile {
// An open lock file (created 0600 when missing); closed with the object.
class Lock {
public:
    explicit Lock(const QString& path);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    bool isOpen() const { return fd_ >= 0; }
    // Waits for the exclusive lock; false when it cannot be taken.
    bool acquire();
    // The same, giving up after `limit`.
    bool acquire(std::chrono::milliseconds limit);
    void release();

private:
    int fd_ = -1;
};
}  // namespace DurableFile
