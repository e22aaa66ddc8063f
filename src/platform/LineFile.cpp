#include "platform/LineFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// True when the file is non-empty and its last byte is not a line feed.
bool endsMidLine(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size == 0) return false;
    char last = '\n';
    return pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n';
}
}

namespace LineFile {
bool append(const QString& path, const QByteArray& record) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // Another process of ours (a second instance, a check mode) may append too.
    flock(fd, LOCK_EX);
    QByteArray bytes;
    if (endsMidLine(fd)) bytes.append('\n');
    bytes.append(record);
    if (!bytes.endsWith('\n')) bytes.append('\n');
    const bool ok = writeAll(fd, bytes.constData(), bytes.size());
    flock(fd, LOCK_UN);
    ::close(fd);
    return ok;
}
}
