#include "platform/DurableFile.h"

#include <QFile>

#include <cerrno>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace DurableFile {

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

bool Lock::acquire(std::chrono::milliseconds limit) {
    if (fd_ < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void Lock::release() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}
}  // namespace DurableFile
