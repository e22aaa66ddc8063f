#include "platform/UnixSocket.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace UnixSocket {
namespace {
QString errorText() { return QString::fromLocal8Bit(std::strerror(errno)); }

std::optional<sockaddr_un> address(const QByteArray& path) {
    sockaddr_un addr{};
    if (path.isEmpty() || path.size() > maxPathBytes) return std::nullopt;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    return addr;
}

bool privateFolder(const QByteArray& folder) {
    struct stat st {};
    return lstat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 0777) == 0700;
}

// A file left at the path by an earlier run: removed only when it is a socket of ours.
bool clearStale(const QByteArray& path) {
    struct stat st {};
    if (lstat(path.constData(), &st) != 0) return errno == ENOENT;
    if (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid()) {
        errno = EEXIST;
        return false;
    }
    return unlink(path.constData()) == 0;
}
}  // namespace

Listener listen(const QString& path, int backlog) {
    const QByteArray bytes = QFile::encodeName(path);
    const auto addr = address(bytes);
    if (!addr) return {-1, QStringLiteral("socket path longer than %1 bytes").arg(maxPathBytes)};
    const int cut = bytes.lastIndexOf('/');
    if (cut <= 0 || !privateFolder(bytes.left(cut))) return {-1, QStringLiteral("socket folder is not private")};
    if (!clearStale(bytes)) return {-1, errorText()};
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return {-1, errorText()};
    const mode_t old = umask(077);
    const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr);
    umask(old);
    if (bound != 0 || chmod(bytes.constData(), 0600) != 0 || ::listen(fd, backlog) != 0) {
        Listener failed{-1, errorText()};
        close(fd);
        return failed;
    }
    return {fd, {}};
}

int connect(const QString& path) {
    const auto addr = address(QFile::encodeName(path));
    if (!addr) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0 || !peerIsUs(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

std::optional<uid_t> peerUid(int fd) {
    ucred cred{};
    socklen_t size = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) return std::nullopt;
    return cred.uid;
}

bool peerIsUs(int fd) {
    const auto uid = peerUid(fd);
    return uid && *uid == geteuid();
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}
}
