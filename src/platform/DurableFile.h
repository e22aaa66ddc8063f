#pragma once
// Files that must survive a crash or a power loss: a whole-file replacement written to a private
// temporary file, flushed, renamed over the old one and made permanent by flushing its folder; and an
// exclusive advisory lock on a lock file shared by every process working on one folder.
#include <QByteArray>
#include <QString>

namespace DurableFile {
enum class Result { ok, createFailed, writeFailed, renameFailed, folderSyncFailed };
// Replaces folder/name with bytes. The temporary file "." + tmpName + ".tmp" is created exclusively
// (0600, never through a link) and is gone afterwards whatever happened.
Result replace(const QString& folder, const QString& name, const QByteArray& bytes, const QString& tmpName);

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
    void release();

private:
    int fd_ = -1;
};
}  // namespace DurableFile
