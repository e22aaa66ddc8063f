#include "platform/LineFile.h"

#include "platform/PrivateFile.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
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
    const int fd = PrivateFile::open(path, PrivateFile::Open::append);
    if (fd < 0) return false;
    // Another process of ours (a second instance, a check mode) may append too.
    flock(fd, LOCK_EX);
    QByteArray bytes;
    if (endsMidLine(fd)) bytes.append('\n');
    bytes.append(record);
    if (!bytes.endsWith('\n')) bytes.append('\n');
    const bool ok = PrivateFile::writeAll(fd, bytes);
    flock(fd, LOCK_UN);
    ::close(fd);
    return ok;
}
}
