#include "base/ByteSize.h"

#include "base/L.h"
#include "base/TextFormat.h"

#include <QLocale>

namespace {
QString words(Lang lang, const QString& source, QList<FormatArg> args = {}) {
    return TextFormat::localized(lang.templateFor(source), source, args, lang.locale());
}
}  // namespace

QString ByteSize::text(qint64 bytes, Lang lang) {
    if (bytes == 0) return words(lang, L_NOOP("零 KB"));
    if (bytes == 1) return words(lang, L_NOOP("1 字节"));
    if (bytes < 1000) return words(lang, L_NOOP("%ld 字节"), {FormatArg(bytes)});
    static const char* units[] = {"KB", "MB", "GB", "TB", "PB"};
    double v = double(bytes) / 1000.0;
    int u = 0;
    while (v >= 999.5 && u < 4) {
        v /= 1000.0;
        ++u;
    }
    const int decimals = u == 0 ? 0 : (u == 1 ? 1 : 2);
    QLocale locale = lang.locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString number = locale.toString(v, 'f', decimals);
    // Trailing zeros go, and the separator with them: "2 KB", not "2.0 KB".
    const QString point = locale.decimalPoint();
    if (number.contains(point)) {
        while (number.endsWith(QLatin1Char('0'))) number.chop(1);
        if (number.endsWith(point)) number.chop(point.size());
    }
    return number + QLatin1Char(' ') + QLatin1String(units[u]);
}
