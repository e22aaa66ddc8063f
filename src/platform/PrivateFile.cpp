#include "platform/PrivateFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFile {

bool ensureDir(const QString& path) {
    if (path.isEmpty()) return false;
    QDir().mkpath(path);
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
    if ((st.st_mode & 077) != 0 && chmod(p.constData(), 0700) != 0) return false;
    return true;
}

int open(const QString& path, Open how) {
    int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    if (how == Open::createNew) flags |= O_EXCL;
    if (how == Open::truncate) flags |= O_TRUNC;
    if (how == Open::append) flags |= O_APPEND;
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0600);
    // A umask must not narrow what the owner of a new file gets.
    if (fd >= 0 && how == Open::createNew && ::fchmod(fd, 0600) != 0) {
        ::close(fd);
        ::unlink(QFile::encodeName(path).constData());
        return -1;
    }
    return fd;
}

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

namespace {
// Reads up to limit + 1 bytes so that an over-long file is told apart from one of exactly `limit`.
std::optional<QByteArray> readAtMost(int fd, qint64 limit) {
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        bytes.append(buffer, n);
        if (bytes.size() > limit) return std::nullopt;
    }
}
}  // namespace

std::optional<QByteArray> readOwn(const QString& path, qint64 maxBytes) {
    // O_NONBLOCK: a fifo put in the file's place must not hang the reader.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_size <= maxBytes) {
        if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
        bytes = readAtMost(fd, maxBytes);
    }
    ::close(fd);
    return bytes;
}

}  // namespace PrivateFile
