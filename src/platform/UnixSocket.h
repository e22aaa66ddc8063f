#pragma once
#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

// Local stream sockets that only this user can reach. The file mode alone does not keep others out
// (a folder we don't own, or a link, could hand the path to someone else), so the folder is checked
// before binding and every peer's uid is checked on both ends.
namespace UnixSocket {
// sun_path is 108 bytes with its terminating zero.
inline constexpr int maxPathBytes = 107;

struct Listener {
    int fd = -1;
    QString error;  // why there is no listener
};

// Binds and listens at `path`. Its folder must exist, be a real directory (not a link) owned by us
// with mode 0700. A leftover file there is removed only when it is a socket. The socket is bound
// under umask 077 and made 0600. Non-blocking, close-on-exec.
Listener listen(const QString& path, int backlog = 8);

// A connected descriptor, or -1 when the path is too long, nobody listens, or the listener runs as
// another user. Blocking, close-on-exec.
int connect(const QString& path);

// The peer's uid; nothing when the system does not say.
std::optional<uid_t> peerUid(int fd);
bool peerIsUs(int fd);

// Writes everything unless the peer is gone (no SIGPIPE). For blocking descriptors.
bool writeAll(int fd, const QByteArray& bytes);
}
