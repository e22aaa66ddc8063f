#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// One line of history.jsonl as the interface shows it. Values only: loaded off the GUI thread and
// handed over whole.
struct PointRecord {
    qint64 id = 0;  // position among the file's non-empty lines, skipped lines included
    QDateTime date;
    QString pasted;
    QString raw;
    std::optional<QString> app;
    std::optional<qint64> figure;
    std::optional<QString> image;  // real path of the capture image inside the screenshot folder
    std::optional<double> textSeconds;
    qint64 markCount = 0;
    std::optional<double> audioSeconds;
    std::optional<bool> imageAndTextSent;
    std::optional<bool> translated;
    bool hasResultFailure = false;
    std::optional<QUuid> creditOperationID;

    // The history file read back, newest line first, each image resolved in `shots`. Never fails:
    // a missing or unreadable file gives no records, a bad line is skipped.
    static QList<PointRecord> load(const QString& file, const QString& shots);
    // A "yyyy-MM-dd HH.mm.ss" local time; nothing for anything else.
    static std::optional<QDateTime> parse(QStringView text);

    // The text to display: the pasted text without a first line that is only a figure label, or the
    // raw words when nothing else is left.
    QString shown() const;
    bool countsAsSuccessfulUse() const;

    friend bool operator==(const PointRecord&, const PointRecord&) = default;
};
