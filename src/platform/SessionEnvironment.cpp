#include "platform/SessionEnvironment.h"

#include "platform/ReadUpTo.h"

#include <QFile>

#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace SessionEnvironment {
namespace {
constexpr qint64 maxEnvironBytes = 1024 * 1024;
constexpr qint64 maxStatusBytes = 64 * 1024;

struct Status {
    pid_t parent = 0;
    bool allUid = false;  // real, effective, saved and file-system uid are all the one asked for
};

// One process's folder, held open while its files are read: once the process is gone, reads through it
// fail rather than reach whichever process got its pid next.
class ProcFolder {
public:
    ProcFolder(const QString& proc, pid_t pid)
        : fd_(::open(QFile::encodeName(proc + "/" + QString::number(pid)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~ProcFolder() {
        if (fd_ >= 0) ::close(fd_);
    }
    ProcFolder(const ProcFolder&) = delete;
    ProcFolder& operator=(const ProcFolder&) = delete;

    std::optional<QByteArray> read(const char* name, qint64 limit) const {
        const int fd = ::openat(fd_, name, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        QFile file;
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return std::nullopt;
        }
        return readUpTo(file, limit);
    }

private:
    int fd_;
};

std::optional<Status> status(const ProcFolder& folder, uid_t uid) {
    const auto text = folder.read("status", maxStatusBytes);
    if (!text) return std::nullopt;
    Status s;
    bool sawUid = false, sawParent = false;
    for (const QByteArray& line : text->split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.value(0) == "PPid:") {
            s.parent = pid_t(fields.value(1).toLong(&sawParent));
        } else if (fields.value(0) == "Uid:" && fields.size() == 5) {
            sawUid = true;
            s.allUid = true;
            for (int i = 1; i < 5; ++i) s.allUid = s.allUid && fields[i].toLongLong() == qint64(uid) && !fields[i].isEmpty();
        }
    }
    if (!sawUid || !sawParent) return std::nullopt;
    return s;
}

QList<QByteArray> environment(const ProcFolder& folder) {
    QList<QByteArray> entries;
    for (const QByteArray& entry : folder.read("environ", maxEnvironBytes).value_or(QByteArray()).split('\0'))
        if (entry.indexOf('=') > 0) entries << entry;
    return entries;
}

bool hasDisplay(const QList<QByteArray>& entries) {
    for (const QByteArray& e : entries)
        if (e.startsWith("DISPLAY=") && e.size() > 8) return true;
    return false;
}

QList<QByteArray> sessionOnly(const QList<QByteArray>& entries) {
    QList<QByteArray> kept;
    for (const QByteArray& e : entries)
        if (isSessionVariable(QByteArrayView(e).first(e.indexOf('=')))) kept << e;
    return kept;
}
}  // namespace

bool isSessionVariable(QByteArrayView name) {
    static constexpr const char* exact[] = {
        "DISPLAY",         "XAUTHORITY",          "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE",
        "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "LANG",            "LANGUAGE",
    };
    for (const char* known : exact)
        if (name == QByteArrayView(known)) return true;
    // The locale's categories: LC_ALL, LC_CTYPE and the rest, each a name of capitals.
    if (!name.startsWith("LC_") || name.size() == 3) return false;
    for (char c : name.sliced(3))
        if (!(c >= 'A' && c <= 'Z') && c != '_') return false;
    return true;
}

QList<QByteArray> ofNearestDisplay(pid_t pid, uid_t uid, const QString& proc) {
    const ProcFolder self(proc, pid);
    const auto own = status(self, uid);
    if (!own) return {};
    pid_t next = own->parent;
    for (int step = 0; step < maxSteps && next > 1; ++step) {
        const ProcFolder folder(proc, next);
        const auto s = status(folder, uid);
        if (!s || !s->allUid) return {};
        const QList<QByteArray> entries = environment(folder);
        if (hasDisplay(entries)) return sessionOnly(entries);
        next = s->parent;
    }
    return {};
}

bool adoptFromAncestors() {
    const QList<QByteArray> entries = ofNearestDisplay(getpid(), geteuid());
    for (const QByteArray& entry : entries) {
        const qsizetype eq = entry.indexOf('=');
        setenv(entry.left(eq).constData(), entry.sliced(eq + 1).constData(), 0);
    }
    return !entries.isEmpty();
}
}
