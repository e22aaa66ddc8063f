/*
 * Places the three marks in a recording and judges the returned text with plain substring, count
 * and digit tests. A sender asks marksAt about each chunk offset and gets marks back only at a
 * mark's exact byte offset, so marks have to fall on chunk boundaries. None of the functions keeps
 * state.
 */
#include "checks/CreditLiveRules.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace CreditLiveRules {

QStringList protectedVocab() { return {QStringLiteral("Kestu"), QStringLiteral("Lyrra")}; }

QString label(const QString& source) { return source == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("zh"); }

QString speechFile(const QString& source, int seconds) {
    return QStringLiteral("synthetic-%1-%2.wav").arg(label(source)).arg(seconds);
}

// Dividing before doubling keeps each offset even, so it starts a whole 16-bit sample. 7200000
// samples give 1728000, 6912000 and 11808000 bytes: 36, 144 and 246 s, all multiples of the
// 4800-byte chunk.
QList<qint64> markOffsets(qint64 samples) {
    return {2 * (samples * 12 / 100), 2 * (samples * 48 / 100), 2 * (samples * 82 / 100)};
}

QJsonArray marksAt(qint64 offset, qint64 samples, bool wholeSeconds) {
    const QList<qint64> offsets = markOffsets(samples);
    // An offset that is no mark gives indexOf -1 and a count of 0, so the array stays empty; the
    // second mark gives 2 and repeats the first.
    const qsizetype count = offsets.indexOf(offset) + 1;
    QJsonArray marks;
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 position = offsets[i] / 2;
        QJsonObject mark;
        mark.insert("n", int(i + 1));
        if (wholeSeconds) mark.insert("t", int(position / kRate));
        else mark.insert("t", double(position) / kRate);
        mark.insert("box", QJsonArray{0.1, 0.1, 0.2, 0.2});
        marks.append(mark);
    }
    return marks;
}

bool nameKept(const QString& text) { return text.toLower().contains(QLatin1String("lyrra")); }

bool versionKept(const QString& text) {
    const QString lower = text.toLower();
    return lower.contains(QLatin1String("72")) || lower.contains(QLatin1String("seventy-two")) ||
           lower.contains(QLatin1String("seventy two")) || lower.contains(QStringLiteral("七十二"));
}

bool arabicVersion(const QString& text) { return text.contains(QLatin1String("72")); }

bool eachMarkOnce(const QString& text) {
    for (const QString& mark : {QStringLiteral("①"), QStringLiteral("②"), QStringLiteral("③")})
        if (text.count(mark) != 1) return false;
    return true;
}

bool dimensionsKept(const QString& text) {
    for (const char* number : {"16", "24", "48", "120"}) {
        // The look-arounds refuse a digit on either side: "16px" passes, "160" does not.
        const QRegularExpression whole(QStringLiteral("(?<![0-9])%1(?![0-9])").arg(QLatin1String(number)));
        if (!whole.match(text).hasMatch()) return false;
    }
    return true;
}
}  // namespace CreditLiveRules
