#include "base/SetAside.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace SetAside {
namespace {
constexpr int maxTries = 1000;

QString candidate(const QString& path, const QDateTime& at, int n) {
    const QString base = path + QStringLiteral(".bad-") + at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return n < 2 ? base : base + QStringLiteral(" %1").arg(n);
}

// Renames without ever replacing an existing entry; EEXIST when the name is taken.
int renameNew(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: check first, accept the small window.
    if (::access(to.constData(), F_OK) == 0 || errno != ENOENT) return EEXIST;
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// Creates `to` exclusively, 0600, holding `bytes`; EEXIST when the name is taken.
int copyNew(const QByteArray& bytes, const QByteArray& to) {
    const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const bool ok = writeAll(fd, bytes);
    ::close(fd);
    if (ok) return 0;
    ::unlink(to.constData());
    return EIO;
}

template <typename Place>
std::optional<QString> firstFree(const QString& path, const QDateTime& at, Place place) {
    for (int n = 1; n <= maxTries; ++n) {
        const QString target = candidate(path, at, n);
        const int error = place(QFile::encodeName(target));
        if (error == 0) return target;
        if (error != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}
}  // namespace

std::optional<QString> move(const QString& path, const QDateTime& at) {
    const QByteArray from = QFile::encodeName(path);
    return firstFree(path, at, [&](const QByteArray& to) { return renameNew(from, to); });
}

std::optional<QString> copy(const QString& path, const QDateTime& at) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return firstFree(path, at, [&](const QByteArray& to) { return copyNew(bytes, to); });
}
}  // namespace SetAside
