#include "platform/DurableFile.h"

#include "platform/PrivateFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace DurableFile {

Result replace(const QString& folder, const QString& name, const QByteArray& bytes, const QString& tmpName) {
    const QString tmp = folder + "/." + tmpName + ".tmp";
    const int fd = PrivateFile::open(tmp, PrivateFile::Open::createNew);
    if (fd < 0) return Result::createFailed;
    bool written = PrivateFile::writeAll(fd, bytes) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;  // some file systems report a failed write only here
    Result result = Result::ok;
    if (!written) result = Result::writeFailed;
    else if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(folder + "/" + name).constData()) != 0) result = Result::renameFailed;
    else if (!PrivateFile::syncFolder(folder)) result = Result::folderSyncFailed;
    ::unlink(QFile::encodeName(tmp).constData());  // already gone after a rename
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
