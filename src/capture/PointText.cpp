/*
 * Numbers figures and marks, and turns recorded speech into the text of a capture. nextFigure
 * takes its number from the labels lastFigure finds in the focused text, or else from the previous
 * capture's count. make sorts speech pieces by the times of the marks, then finishes the lines
 * with the trimming helpers and tidy. Apart from constant tables built on first use, nothing is
 * kept between calls.
 */
#include "capture/PointText.h"

#include "base/FigureLabel.h"
#include "capture/FigureLang.h"

#include <QMap>
#include <QRegularExpression>

namespace PointText {
namespace {

constexpr qint64 largestFigure = 1'000'000;

const QString& sentenceEnds() {
    static const QString ends = QStringLiteral("。？！?!….");
    return ends;
}

bool isEdge(QChar c) { return c.isSpace() || QStringLiteral("，,。.、；;").contains(c); }

// Blanks and tabs, not line breaks.
bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

template <typename Pred>
QString trimBy(const QString& text, Pred pred) {
    qsizetype start = 0, end = text.size();
    while (start < end && pred(text[start])) ++start;
    while (end > start && pred(text[end - 1])) --end;
    return text.mid(start, end - start);
}

QString trimEdge(const QString& text) { return trimBy(text, isEdge); }
QString trimBlanks(const QString& text) { return trimBy(text, isBlank); }

const std::optional<QRegularExpression>& figureAnywhere() { return FigureLabel::anywhere(); }
const std::optional<QRegularExpression>& figureWhole() { return FigureLabel::whole(); }

// ASCII decimal digits only; none for other scripts' digits or absurd numbers.
std::optional<qint64> figureNumber(QStringView digits) {
    if (digits.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        // The cap below is checked after each digit, so value is at most 1,000,000 here and the
        // result cannot pass 10,000,009, however long the run of digits is.
        value = value * 10 + (c.unicode() - u'0');
        if (value > largestFigure) return std::nullopt;
    }
    return value;
}

}  // namespace

const QStringList& circled() {
    static const QStringList digits = [] {
        QStringList list;
        for (char16_t c = u'①'; c <= u'⑳'; ++c) list << QString(QChar(c));
        return list;
    }();
    return digits;
}

QString markLabel(qint64 number) {
    // Labels are stored from index 0, so mark 1 reads entry 0 and mark 20 reads entry 19.
    if (number >= 1 && number <= circled().size()) return circled()[number - 1];
    return "(" + QString::number(number) + ")";
}

qint64 lastFigure(const QString& text) {
    const auto& re = figureAnywhere();
    if (!re) return 0;
    qint64 best = 0;
    auto it = re->globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (int group = 1; group <= m.lastCapturedIndex(); ++group) {
            // A group that took no part in the match starts at -1; the first one that did holds
            // the number.
            if (m.capturedStart(group) < 0) continue;
            if (const auto n = figureNumber(m.capturedView(group))) best = std::max(best, *n);
            break;
        }
    }
    return best;
}

Next nextFigure(const std::optional<QString>& focused, const std::optional<Last>& last,
                const std::optional<QString>& app, const QDateTime& now) {
    // A present but empty text also decides: it has no label, so the result is figure 1 without a
    // break.
    if (focused) return {lastFigure(*focused) + 1, !focused->trimmed().isEmpty()};
    // An age of exactly 900,000 ms already starts again at 1. The break needs both applications
    // known and equal.
    if (last && last->at.msecsTo(now) < 900'000) return {last->n + 1, app && last->app && *app == *last->app};
    return {1, false};
}

QString tidy(const QString& text) {
    // Full stops count as edge, so "好。" is cut to "好" and gets a stop again below, while "好？"
    // keeps its own mark.
    const QString trimmed = trimEdge(text);
    if (trimmed.isEmpty()) return {};
    if (sentenceEnds().contains(trimmed.back())) return trimmed;
    return trimmed + FigureLang::ui(QStringLiteral("。"));
}

QString make(const QList<LocalSpeech::Piece>& pieces, const QList<Mark>& marks, const std::optional<QString>& context) {
    QString general;
    QMap<qint64, QString> byMark;
    // The search from the back relies on marks being in time order. With marks at 2.0 and 5.0, a
    // piece at 4.5 goes to the second, one at 4.3 to the first, and one at 1.2 comes before both
    // and becomes general speech.
    for (const LocalSpeech::Piece& piece : pieces) {
        // Speech that starts up to 0.6 s before a mark still describes that mark.
        auto owner = std::find_if(marks.rbegin(), marks.rend(), [&](const Mark& m) { return m.at <= piece.at + 0.6; });
        if (owner == marks.rend()) general += piece.text;
        else byMark[owner->number] += piece.text;
    }
    const QString lead = tidy(general);

    QStringList lines;
    if (marks.size() > 1) {
        if (!lead.isEmpty()) lines << lead;
        if (!pieces.isEmpty()) {
            for (const Mark& m : marks) {
                QString said = trimEdge(byMark.value(m.number));
                if (!said.isEmpty() && !sentenceEnds().contains(said.back())) said += FigureLang::ui(QStringLiteral("。"));
                lines << markLabel(m.number) + " " + (said.isEmpty() ? FigureLang::ui(QStringLiteral("见图")) : said);
            }
        }
    } else {
        const QString single = tidy(lead + (marks.isEmpty() ? QString() : byMark.value(marks.first().number)));
        if (!single.isEmpty()) lines << single;
    }
    if (context) lines << *context;
    return lines.join('\n');
}

QString withoutFigureLine(const QString& text) {
    QStringList lines = text.trimmed().split('\n');
    const auto& re = figureWhole();
    if (re && !lines.isEmpty() && re->match(trimBlanks(lines.first())).hasMatch()) lines.removeFirst();
    // Removing the label can leave blank lines at the top, which this trim takes off.
    return lines.join('\n').trimmed();
}
}
