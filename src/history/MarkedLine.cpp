/*
 * Cuts text at newlines, trims each piece, drops the empty ones and turns a leading circled digit
 * into a number through its position in a string.
 */
#include "history/MarkedLine.h"

#include <QStringList>

namespace {

const QString& circled() {
    static const QString digits = QStringLiteral("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳");
    return digits;
}

bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QString trimBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && isBlank(text[start])) ++start;
    while (end > start && isBlank(text[end - 1])) --end;
    return text.mid(start, end - start);
}

}  // namespace

QList<MarkedLine> MarkedLine::split(const QString& text) {
    QList<MarkedLine> lines;
    for (const QString& piece : text.split('\n')) {
        const QString line = trimBlanks(piece);
        if (line.isEmpty()) continue;
        MarkedLine out{QString::number(lines.size()) + line, std::nullopt, line};
        if (const qsizetype k = circled().indexOf(line.front()); k >= 0) {
            out.number = k + 1;
            // "② 你好" has its digit at index 1, giving number 2 and body "你好"; a lone "②" stays,
            // with an empty body.
            out.body = trimBlanks(line.mid(1));
        }
        lines << out;
    }
    return lines;
}
