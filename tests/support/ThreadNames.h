#pragma once
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QThread>

// How many threads of this process carry the name (a pool's threads carry the pool's name; the
// system keeps its first 15 bytes).
inline int threadsNamed(const QString& name) {
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(id + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == name.left(15)) ++count;
    }
    return count;
}

// Waits up to 10 s for `count` threads to carry the name (a started thread names itself shortly after).
inline int threadsNamedOnceSettled(const QString& name, int count) {
    const QDeadlineTimer deadline(10000);
    while (threadsNamed(name) != count && !deadline.hasExpired()) QThread::msleep(5);
    return threadsNamed(name);
}
