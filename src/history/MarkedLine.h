#pragma once
#include <QList>
#include <QString>
#include <optional>

// One line of capture text; a line that starts with a circled digit refers to that mark.
struct MarkedLine {
    QString id;                   // position in the split list, then the trimmed line: unique per text
    std::optional<qint64> number; // 1 to 20 when the line starts with ① … ⑳
    QString body;                 // the rest of the line, trimmed

    // Non-empty lines, trimmed of blanks and tabs, with their leading mark number taken off.
    static QList<MarkedLine> split(const QString& text);

    friend bool operator==(const MarkedLine&, const MarkedLine&) = default;
};
