#pragma once
#include "agent/AgentPorts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A past capture as the agent tools see it, read from one history line. Read-only: nothing here
// writes the history.
struct AgentRecord {
    // Where the capture's figure was cut, for grabbing the same area again.
    struct Spot {
        std::optional<quint32> display;  // monitor index of the captured screen
        QSizeF screenSize;               // its size in points then
        QRectF crop;                     // the figure's area in screen points
        double scale = 1;                // figure pixels per point
        QList<AgentMark> marks;
        std::optional<QString> rawPath;  // the clean crop, inside the history folder's raw/

        // Nothing unless "screen_pt", "crop", "scale" and "pts" are all well formed.
        static std::optional<Spot> from(const QJsonObject& entry, const QString& historyDir);
    };

    QString when;
    std::optional<QString> place;
    QString text;
    QJsonArray marks;
    std::optional<QString> imagePath;  // the figure, when its file exists now
    std::optional<Spot> spot;

    // Nothing when the entry has neither an existing figure nor any text.
    static std::optional<AgentRecord> from(const QJsonObject& entry, const QString& historyDir,
                                           const QString& shotsFolder);
    // The newest `n` records that can be built, newest first; parses only as many lines as it needs.
    static QList<AgentRecord> recent(int n, const QString& historyDir, const QString& shotsFolder);
    // "1: text there: \"…\"" per numbered mark, joined with "\n"; nothing when no mark has a number.
    static std::optional<QString> markLines(const QJsonArray& marks);

    QString summary() const;
};
