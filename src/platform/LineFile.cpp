#include "platform/LineFile.h"

#include "platform/PrivateFile.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// True when the file is non-empty and its last byte is not a line feed.
bool endsMidLine(int fd, off_t size) {
    char last = '\n';
    return size > 0 && pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}
}

namespace LineFile {
bool append(const QString& path, const QByteArray& record) {
    const int fd = PrivateFile::open(path, PrivateFile::Open::append);
    if (fd < 0) return false;
    // Another process of ours (a second instance, a check mode) may append too.
    flock(fd, LOCK_EX);
    struct stat st {};
    const bool sized = fstat(fd, &st) == 0;
    QByteArray bytes;
    if (sized && endsMidLine(fd, st.st_size)) bytes.append('\n');
    bytes.append(record);
    if (!bytes.endsWith('\n')) bytes.append('\n');
    const bool ok = sized && PrivateFile::writeAll(fd, bytes);
    const int error = errno;
    // A record that did not fit (a full disk) comes off again: the file keeps whole lines only.
    if (!ok && sized) (void)ftruncate(fd, st.st_size);
    flock(fd, LOCK_UN);
    ::close(fd);
    errno = error;
    return ok;
}
}
