/*
 * Confines file access to one folder by comparing real paths. The constructor resolves the folder
 * once; file() and relative() vet the name, then resolved() follows links and accepts only a
 * regular file below that root. read() takes such a resolved path and repeats the checks itself
 * before loading the bytes.
 */
#include "base/InsideFolder.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::optional<QString> realPath(const QString& path) {
    char buffer[PATH_MAX];
    if (!::realpath(QFile::encodeName(path).constData(), buffer)) return std::nullopt;
    return QFile::decodeName(buffer);
}

bool regularFile(const QString& path, struct stat* st) {
    return ::stat(QFile::encodeName(path).constData(), st) == 0 && S_ISREG(st->st_mode);
}
}

InsideFolder::InsideFolder(const QString& folder) {
    // A folder that cannot be resolved leaves the root empty, and resolved() then refuses every
    // name.
    if (!folder.isEmpty()) root_ = realPath(folder).value_or(QString());
}

bool InsideFolder::plainName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

std::optional<QString> InsideFolder::file(const QString& name) const {
    if (!plainName(name)) return std::nullopt;
    return resolved(name);
}

std::optional<QString> InsideFolder::relative(const QString& path) const {
    const QStringList parts = path.split(u'/');
    for (const QString& part : parts)
        if (!plainName(part)) return std::nullopt;
    return resolved(path);
}

std::optional<QString> InsideFolder::resolved(const QString& joined) const {
    if (root_.isEmpty()) return std::nullopt;
    const auto real = realPath(root_ + u'/' + joined);
    // The slash matters: with root /data/shots, a bare prefix test would also accept
    // /data/shots2/a.png.
    if (!real || !real->startsWith(root_ + u'/')) return std::nullopt;
    struct stat st {};
    if (!regularFile(*real, &st)) return std::nullopt;
    return real;
}

std::optional<QByteArray> InsideFolder::read(const QString& path, qint64 cap) const {
    // Checked again at the moment of use: the file may have been swapped since it was resolved.
    const auto real = realPath(path);
    if (!real || *real != path || !path.startsWith(root_ + u'/')) return std::nullopt;
    // O_NOFOLLOW refuses a link put in the file's place, and O_NONBLOCK keeps a FIFO from blocking
    // the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Asks the descriptor, not the path, so the checks apply to the very file being read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > cap) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    ::close(fd);
    // A file that shrank after fstat gives nothing rather than a partly filled buffer.
    if (done != bytes.size()) return std::nullopt;
    return bytes;
}
