#include "platform/DurableFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace DurableFile {
namespace {
bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

bool syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}

Result replace(const QString& folder, const QString& name, const QByteArray& bytes, const QString& tmpName) {
    const QByteArray tmp = QFile::encodeName(folder + "/." + tmpName + ".tmp");
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Result::createFailed;
    Result result = Result::ok;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) result = Result::writeFailed;
    else if (::rename(tmp.constData(), QFile::encodeName(folder + "/" + name).constData()) != 0) result = Result::renameFailed;
    else if (!syncFolder(folder)) result = Result::folderSyncFailed;
    ::close(fd);
    ::unlink(tmp.constData());  // already gone after a rename
    return result;
}

Lock::Lock(const QString& path) {
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

Lock::~Lock() {
    if (fd_ >= 0) ::close(fd_);
}

bool Lock::acquire() {
    if (fd_ < 0) return false;
    int r;
    do r = ::flock(fd_, LOCK_EX);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

void Lock::release() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}
}  // namespace DurableFile
