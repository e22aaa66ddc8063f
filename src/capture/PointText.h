#pragma once
#include "capture/Mark.h"
#include "speech/LocalSpeech.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Figure numbering across a conversation, figure labels of every language, and the local assembly
// of capture text with circled mark numbers.
namespace PointText {

// "①" … "⑳": the k-th stands for mark number k.
const QStringList& circled();
// The text label of a mark number: a circled digit up to 20, then "(21)", "(22)", …
QString markLabel(qint64 number);

// What the session remembers of its last capture.
struct Last {
    qint64 n = 0;                // figure number
    QDateTime at;                // when it happened
    std::optional<QString> app;  // the front application then, when known
};

struct Next {
    qint64 n = 1;
    bool breakLine = false;  // start the new figure's text after a blank line
    friend bool operator==(const Next&, const Next&) = default;
};

// The highest figure number labelled in the text, in any language; 0 when there is none.
// Only ASCII digits count, and numbers above a million are ignored as noise.
qint64 lastFigure(const QString& text);

// The figure number for a new capture. A readable box decides by its own labels; otherwise a
// capture within 15 minutes of the last one continues its count.
Next nextFigure(const std::optional<QString>& focused, const std::optional<Last>& last,
                const std::optional<QString>& app, const QDateTime& now);

// Trimmed of blanks and soft punctuation, ended with a sentence mark; empty stays empty.
QString tidy(const QString& text);

// Capture text from speech pieces and marks: each piece goes to the mark it describes, one line
// per mark when there are several, then the context line.
QString make(const QList<LocalSpeech::Piece>& pieces, const QList<Mark>& marks,
             const std::optional<QString>& context = std::nullopt);

// The text without a first line that is only a figure label.
QString withoutFigureLine(const QString& text);
}
