#pragma once
#include "history/PointRecord.h"

#include <QList>
#include <QString>

#include <optional>

// The numbers the records page and the home page show about a list of records.
struct HistoryStats {
    qint64 total = 0;
    qint64 successfulUses = 0;
    qint64 characters = 0;  // user-perceived characters of the raw words
    qint64 withImage = 0;
    qint64 marks = 0;
    double speechSeconds = 0;  // positive, finite recording lengths
    qint64 imageAndText = 0;
    qint64 translated = 0;
    std::optional<double> medianTextSeconds;  // of the positive latencies; the upper middle for an even count

    HistoryStats() = default;
    explicit HistoryStats(const QList<PointRecord>& records);

    // The recording time as "N 秒" up to 59 seconds, else "N 分钟".
    QString speechTime() const;

    // Grapheme clusters in a text.
    static qint64 graphemes(const QString& text);
};
