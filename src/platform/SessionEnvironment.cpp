#include "platform/SessionEnvironment.h"

#include "platform/ReadUpTo.h"

#include <QFile>

#include <cstdlib>
#include <unistd.h>

namespace SessionEnvironment {
namespace {
constexpr qint64 maxEnvironBytes = 1024 * 1024;

struct Status {
    pid_t parent = 0;
    bool allUid = false;  // real, effective, saved and file-system uid are all the one asked for
};

std::optional<Status> status(const QString& proc, pid_t pid, uid_t uid) {
    QFile file(proc + "/" + QString::number(pid) + "/status");
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    Status s;
    bool sawUid = false, sawParent = false;
    for (const QByteArray& line : readUpTo(file, 64 * 1024).split('\n')) {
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

QList<QByteArray> environment(const QString& proc, pid_t pid) {
    QFile file(proc + "/" + QString::number(pid) + "/environ");
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<QByteArray> entries;
    for (const QByteArray& entry : readUpTo(file, maxEnvironBytes).split('\0'))
        if (entry.indexOf('=') > 0) entries << entry;
    return entries;
}

bool hasDisplay(const QList<QByteArray>& entries) {
    for (const QByteArray& e : entries)
        if (e.startsWith("DISPLAY=") && e.size() > 8) return true;
    return false;
}
}  // namespace

QList<QByteArray> ofNearestDisplay(pid_t pid, uid_t uid, const QString& proc) {
    const auto self = status(proc, pid, uid);
    if (!self) return {};
    pid_t next = self->parent;
    for (int step = 0; step < maxSteps && next > 1; ++step) {
        const auto s = status(proc, next, uid);
        if (!s || !s->allUid) return {};
        const QList<QByteArray> entries = environment(proc, next);
        if (hasDisplay(entries)) return entries;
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
