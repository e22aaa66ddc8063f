#include "platform/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <ctime>
#include <dirent.h>

#include <cerrno>
#include <cstdio>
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
        if (n == 0) errno = EIO;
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

bool settle(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced && syncFolder(QFileInfo(path).absolutePath());
}

// Hidden, and never another writer's: "." + an upper-case UUID + ".tmp".
QString temporaryName() { return "." + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + ".tmp"; }

namespace {
bool isTemporaryName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^\\.[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.tmp$"));
    return pattern.match(name).hasMatch();
}

// A new file for `mode`: 0600, or the mode of the file it will replace, else 0666 less the umask.
int createFor(const QString& tmp, const QString& path, Mode mode) {
    if (mode == Mode::ownerOnly) return open(tmp, Open::createNew);
    const QByteArray p = QFile::encodeName(tmp);
    const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    struct stat old {};
    if (fd >= 0 && ::stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    return fd;
}

// A file the user saves may be a link (to a file kept elsewhere): it is the target that changes, as
// an editor would do. Files of our own are never written through a link.
QString writtenPath(const QString& path, Mode mode) {
    const QFileInfo info(path);
    if (mode != Mode::userFile || !info.isSymLink()) return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? path : target;
}

Replaced put(const QString& path, const QByteArray& bytes, Mode mode, bool replacing, Sync sync) {
    using Step = Replaced::Step;
    const QString folder = QFileInfo(path).absolutePath();
    const QString tmp = folder + "/" + temporaryName();
    const int fd = createFor(tmp, path, mode);
    if (fd < 0) return {Step::create, errno};
    Replaced out;
    if (!writeAll(fd, bytes) || (sync == Sync::now && ::fsync(fd) != 0)) out = {Step::write, errno};
    // Some file systems (NFS, quotas) report a failed write only when the file is closed.
    if (::close(fd) != 0 && out.ok()) out = {Step::write, errno};
    if (out.ok()) {
        const QByteArray from = QFile::encodeName(tmp), to = QFile::encodeName(path);
        const int error = !replacing ? renameNew(tmp, path) : std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
        if (error != 0) out = {Step::rename, error};
    }
    if (out.ok() && sync == Sync::now && !syncFolder(folder)) out = {Step::folderSync, errno};
    if (!out.inPlace()) ::unlink(QFile::encodeName(tmp).constData());
    return out;
}
}  // namespace

Replaced replace(const QString& path, const QByteArray& bytes, Mode mode) {
    return put(writtenPath(path, mode), bytes, mode, true, Sync::now);
}

Replaced create(const QString& path, const QByteArray& bytes, Mode mode, Sync sync) {
    return put(path, bytes, mode, false, sync);
}

int removeLeftovers(const QString& folder, std::chrono::seconds age) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat own {};
    DIR* dir = ::fstat(fd, &own) == 0 && own.st_uid == ::geteuid() ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        ::close(fd);
        return 0;
    }
    const time_t before = std::time(nullptr) - time_t(age.count());
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(QFile::decodeName(entry->d_name))) continue;
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_mtime >= before) continue;
        if (::unlinkat(fd, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

int renameNew(const QString& fromPath, const QString& toPath) {
    const QByteArray from = QFile::encodeName(fromPath), to = QFile::encodeName(toPath);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: check first, accept the small window.
    if (::access(to.constData(), F_OK) == 0 || errno != ENOENT) return EEXIST;
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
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
