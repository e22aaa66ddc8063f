#pragma once
// What a capture leaves behind: the figure file, the record and the log line.
#include <QJsonObject>
#include <QString>

class HistoryPort {
public:
    virtual ~HistoryPort() = default;

    virtual QString shotsFolder() = 0;
    virtual QString imagePrefix() = 0;
    // A figure was written at this path (the screenshot folder keeps track of its own files).
    virtual void savedShot(const QString& path) = 0;
    virtual void saveRecord(const QJsonObject& record, const QString& audio) = 0;
    virtual void log(const QString& line) = 0;
    virtual QString version() = 0;
};
