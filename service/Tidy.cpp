/*
 * Builds readable text from timed words and numbered marks, with no state between calls. compose()
 * sorts the marks by time, gives each word to the newest mark that had appeared around its start,
 * and turns each group into a line through sentence() and label(). raw() skips all this and only
 * joins the words.
 */
#include "Tidy.h"

#include <QJsonObject>

#include <algorithm>

namespace {

// A word that starts this long before a mark appeared is taken to be about that mark: people
// start talking about a spot a moment before the box is finished.
constexpr double kLead = 0.6;

struct MarkAt {
    int number = 0;
    double at = 0;
};

QList<MarkAt> marksInTimeOrder(const QJsonArray &marks)
{
    QList<MarkAt> out;
    for (const QJsonValue &value : marks) {
        const QJsonObject mark = value.toObject();
        const int n = mark.value("n").toInt(0);
        // Entries without a positive number are dropped, including values that are not objects.
        if (n > 0)
            out.append({n, mark.value("t").toDouble(0)});
    }
    // Marks with equal times keep their order in the payload.
    std::stable_sort(out.begin(), out.end(), [](const MarkAt &a, const MarkAt &b) { return a.at < b.at; });
    return out;
}

} // namespace

QString Tidy::label(int number)
{
    static const QString circled = QStringLiteral("①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳");
    // Each circled number is a single UTF-16 unit, so number 3 is simply the character at index 2.
    if (number >= 1 && number <= 20)
        return circled.mid(number - 1, 1);
    return QStringLiteral("(%1)").arg(number);
}

QString Tidy::sentence(const QStringList &words)
{
    QString text = words.join(' ').trimmed();
    if (text.isEmpty())
        return text;
    text[0] = text[0].toUpper();
    if (!text.endsWith('.') && !text.endsWith('?') && !text.endsWith('!'))
        text += '.';
    return text;
}

QString Tidy::raw(const QList<SpokenWord> &words)
{
    QStringList texts;
    for (const SpokenWord &w : words)
        texts << w.text;
    return texts.join(' ');
}

QString Tidy::compose(const QList<SpokenWord> &words, const QJsonArray &marks)
{
    const QList<MarkAt> order = marksInTimeOrder(marks);
    // Bucket 0 is the opening; bucket i + 1 belongs to order[i].
    QList<QStringList> buckets(order.size() + 1);
    for (const SpokenWord &w : words) {
        qsizetype bucket = 0;
        // The last match wins, which relies on the time order. With marks at 2.0 and 5.0, a word
        // at 4.5 counts as 5.1 and goes to the second mark, while one at 1.3 counts as 1.9 and
        // stays in the opening.
        for (qsizetype i = 0; i < order.size(); ++i)
            if (w.start + kLead >= order[i].at)
                bucket = i + 1;
        buckets[bucket] << w.text;
    }
    QStringList lines;
    if (const QString opening = sentence(buckets[0]); !opening.isEmpty())
        lines << opening;
    // A silent recording gives empty text, even if marks were set. Once there are words, a mark
    // without any still gets its bare label.
    if (!words.isEmpty()) {
        for (qsizetype i = 0; i < order.size(); ++i) {
            const QString body = sentence(buckets[i + 1]);
            lines << (body.isEmpty() ? label(order[i].number) : label(order[i].number) + ' ' + body);
        }
    }
    return lines.join('\n');
}
