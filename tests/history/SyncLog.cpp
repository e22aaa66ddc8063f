#include "SyncLog.h"

#include <QFile>
#include <QMutex>

#include <dlfcn.h>
#include <unistd.h>

namespace {
QMutex lock;
bool on = false;
QString watched;
QByteArray needle;
QList<SyncLog::Sync> syncs;

QString pathOf(int fd) { return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)); }

bool holds() {
    QFile f(watched);
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(needle);
}
}  // namespace

// Stands in for the C library's fsync in this program, and hands on to it.
extern "C" int fsync(int fd) {
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
    {
        QMutexLocker hold(&lock);
        if (on) syncs.append({pathOf(fd), holds()});
    }
    return real(fd);
}

namespace SyncLog {
void start(const QString& file, const QByteArray& text) {
    QMutexLocker hold(&lock);
    watched = file;
    needle = text;
    syncs.clear();
    on = true;
}

QList<Sync> stop() {
    QMutexLocker hold(&lock);
    on = false;
    return std::exchange(syncs, {});
}
}  // namespace SyncLog
