#include "base/Fmt.h"

#include <QRegularExpression>

namespace Fmt {
namespace {

// Rewrites one locale pattern field by field; quoted text and separators stay as they are.
QString normalise(const QString& pattern) {
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == '\'') {  // quoted literal, '' is a quote
            qsizetype j = i + 1;
            while (j < pattern.size() && pattern[j] != '\'') ++j;
            out += pattern.mid(i, j + 1 - i);
            i = j + 1;
            continue;
        }
        qsizetype j = i;
        while (j < pattern.size() && pattern[j] == c) ++j;
        const qsizetype run = j - i;
        switch (c.unicode()) {
        case 'y': out += QLatin1String("yyyy"); break;
        case 'M': case 'L': out += QLatin1String("MM"); break;
        case 'd': if (run <= 2) out += QLatin1String("dd"); break;  // 3+ is a weekday name
        case 'h': case 'H': out += QLatin1String("HH"); break;
        case 'm': out += QLatin1String("mm"); break;
        case 's': out += QLatin1String("ss"); break;
        case 'a': case 'A': case 'p': case 'P': case 't': case 'z': case 'g': break;  // AM/PM, zone
        default: out += pattern.mid(i, run); break;
        }
        i = j;
    }
    return out;
}

}  // namespace

QString fileStamp(const QDateTime& when) {
    return QLocale::c().toString(when.toLocalTime(), QStringLiteral("yyyy-MM-dd HH.mm.ss"));
}

QString stampPattern(const QLocale& locale) {
    QString date = normalise(locale.dateFormat(QLocale::ShortFormat));
    QString time = normalise(locale.timeFormat(QLocale::ShortFormat));
    if (!time.contains(QLatin1String("ss"))) {
        // Seconds after the minutes, with the separator the locale puts between hours and minutes.
        static const QRegularExpression hm(QStringLiteral("HH([^m]*)mm"));
        const auto m = hm.match(time);
        const QString sep = m.hasMatch() && !m.captured(1).isEmpty() ? m.captured(1) : QStringLiteral(":");
        time.replace(QLatin1String("mm"), QLatin1String("mm") + sep + QLatin1String("ss"));
    }
    // Drop what an AM/PM marker left behind at the edges ("ah:mm" → "HH:mm", "h:mm a" → "HH:mm ").
    return date.trimmed() + QLatin1Char(' ') + time.trimmed();
}

QString stamp(const QDateTime& when, const QLocale& locale) {
    return locale.toString(when.toLocalTime(), stampPattern(locale));
}
}
