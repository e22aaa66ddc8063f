#pragma once
// Every fsync this test program makes, with what a file held at that moment: the order in which files
// reach the disk, seen from outside the code under test.
#include <QList>
#include <QString>

namespace SyncLog {
struct Sync {
    QString path;   // the file or folder flushed
    bool named;     // whether `watched` held `needle` at that moment
};
// Starts recording; `watched` is read at every flush.
void start(const QString& watched, const QByteArray& needle);
QList<Sync> stop();
}  // namespace SyncLog
