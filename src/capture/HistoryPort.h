#pragma once
// What a capture leaves behind: the figure file, the record and the log line.
#include <QFuture>
#include <QJsonObject>
#include <QString>

class HistoryPort {
public:
    virtual ~HistoryPort() = default;

    virtual QString shotsFolder() = 0;
    virtual QString imagePrefix() = 0;
    // A figure was written at this path (the screenshot folder keeps track of its own files).
    virtual void savedShot(const QString& path) = 0;
    // Written and synced off the GUI thread (a busy disk takes its time), in the order asked; the
    // future ends once it is on the disk.
    virtual QFuture<void> saveRecord(const QJsonObject& record, const QString& audio) = 0;
    virtual void log(const QString& line) = 0;
    virtual QString version() = 0;
};
