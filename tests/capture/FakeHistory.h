#pragma once
// What a capture leaves behind, in memory, with figures written to a folder of the test's choosing.
#include "capture/HistoryPort.h"

#include <QList>
#include <QStringList>

#include <functional>

struct FakeHistory : HistoryPort {
    QString folder;
    QList<QJsonObject> records;
    QStringList logs;

    QString shotsFolder() override { return folder; }
    QString imagePrefix() override { return QStringLiteral("圈来讲 "); }
    std::function<void()> onSavedShot = [] {};
    void savedShot(const QString&) override { onSavedShot(); }
    QFuture<void> saveRecord(const QJsonObject& record, const QString&) override {
        records << record;
        return QtFuture::makeReadyFuture();
    }
    void log(const QString& line) override { logs << line; }
    QString version() override { return QStringLiteral("0"); }
};
