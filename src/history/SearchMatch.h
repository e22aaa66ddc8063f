#pragma once
#include <QList>
#include <QString>

// The one rule for where a query occurs in a text: the query trimmed of blanks and line breaks, found
// case-insensitively, occurrences taken left to right without overlap. Ranges are UTF-16 positions.
namespace SearchMatch {
struct Range {
    qsizetype start = 0, end = 0;  // half-open
    friend bool operator==(const Range&, const Range&) = default;
};

QList<Range> ranges(const QString& text, const QString& query);
// Whether ranges() would find anything; for a query trimmed already.
bool found(const QString& text, const QString& trimmedQuery);
}
