#pragma once
#include "capture/HistoryPort.h"

// What a capture leaves behind in the running application: the screenshot folder and its ledger,
// the history and the log.
class LiveHistory : public HistoryPort {
public:
    QString shotsFolder() override;
    QString imagePrefix() override;
    void savedShot(const QString& path) override;
    QFuture<void> saveRecord(const QJsonObject& record, const QString& audio) override;
    void log(const QString& line) override;
    QString version() override;
};
