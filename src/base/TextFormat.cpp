#include "base/TextFormat.h"

#include <QSet>

namespace TextFormat {
namespace {

// Reads one placeholder at pattern[i] == '%'; nullopt when the sequence is plain text.
std::optional<Placeholder> readAt(const QString& p, qsizetype i, int& sequential) {
    qsizetype j = i + 1;
    auto digits = [&](qsizetype& k) {
        const qsizetype from = k;
        while (k < p.size() && p[k].isDigit() && p[k].unicode() < 128) ++k;
        return p.mid(from, k - from);
    };
    Placeholder ph;
    ph.start = i;
    int index = -1;
    if (qsizetype k = j; k < p.size() && p[k].isDigit()) {
        const QString n = digits(k);
        if (k < p.size() && p[k] == '$' && n.toInt() > 0) {
            index = n.toInt() - 1;
            j = k + 1;
        }
    }
    if (j < p.size() && p[j] == '.') {
        qsizetype k = j + 1;
        const QString n = digits(k);
        if (n.isEmpty()) return std::nullopt;
        ph.precision = n.toInt();
        j = k;
    }
    bool lengthSeen = false;
    while (j < p.size() && QStringLiteral("hlqz").contains(p[j])) {
        ++j;
        lengthSeen = true;
    }
    if (j >= p.size()) return std::nullopt;
    const QChar c = p[j];
    if (c == '@' || c == 's') ph.kind = Placeholder::Kind::object;
    else if (c == 'd' || c == 'i' || c == 'u') ph.kind = Placeholder::Kind::integer;
    else if (c == 'f' || c == 'e' || c == 'g') ph.kind = Placeholder::Kind::real;
    else return std::nullopt;
    if (ph.precision >= 0 && ph.kind != Placeholder::Kind::real) return std::nullopt;
    if (lengthSeen && ph.kind != Placeholder::Kind::integer) return std::nullopt;
    ph.conversion = static_cast<char>(c.unicode());
    ph.index = index >= 0 ? index : sequential++;
    ph.length = j + 1 - i;
    return ph;
}

bool argFits(const Placeholder& ph, const QList<FormatArg>& args) {
    if (ph.index >= args.size()) return false;
    const FormatArg::Kind k = args[ph.index].kind;
    switch (ph.kind) {
    case Placeholder::Kind::object: return true;
    case Placeholder::Kind::integer: return k == FormatArg::Kind::integer;
    case Placeholder::Kind::real: return k != FormatArg::Kind::text;
    }
    return false;
}

QString render(const Placeholder& ph, const FormatArg& arg, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    switch (arg.kind) {
    case FormatArg::Kind::text: return arg.text;
    case FormatArg::Kind::integer:
        if (ph.kind == Placeholder::Kind::real)
            return plain.toString(static_cast<double>(arg.integer), ph.conversion, ph.precision < 0 ? 6 : ph.precision);
        return QString::number(arg.integer);
    case FormatArg::Kind::real: {
        if (ph.kind == Placeholder::Kind::object) return plain.toString(arg.real, 'g', QLocale::FloatingPointShortest);
        return plain.toString(arg.real, ph.conversion, ph.precision < 0 ? 6 : ph.precision);
    }
    }
    return {};
}

}  // namespace

QList<Placeholder> placeholders(const QString& pattern) {
    QList<Placeholder> out;
    int sequential = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        if (auto ph = readAt(pattern, i, sequential)) {
            out << *ph;
            i += ph->length - 1;
        }
    }
    return out;
}

bool samePlaceholders(const QString& a, const QString& b) {
    auto uses = [](const QString& pattern) {
        QSet<QPair<int, int>> set;
        for (const Placeholder& ph : placeholders(pattern)) set.insert({ph.index, static_cast<int>(ph.kind)});
        return set;
    };
    return uses(a) == uses(b);
}

bool fits(const QString& pattern, const QList<FormatArg>& args) {
    const QList<Placeholder> list = placeholders(pattern);
    return std::all_of(list.begin(), list.end(), [&](const Placeholder& ph) { return argFits(ph, args); });
}

QString format(const QString& pattern, const QList<FormatArg>& args, const QLocale& locale) {
    QString out;
    out.reserve(pattern.size() + 16);
    qsizetype at = 0;
    for (const Placeholder& ph : placeholders(pattern)) {
        out += QStringView(pattern).mid(at, ph.start - at).toString().replace(QLatin1String("%%"), QLatin1String("%"));
        out += argFits(ph, args) ? render(ph, args[ph.index], locale) : pattern.mid(ph.start, ph.length);
        at = ph.start + ph.length;
    }
    out += QStringView(pattern).mid(at).toString().replace(QLatin1String("%%"), QLatin1String("%"));
    return out;
}

std::optional<qint64> count(const QList<FormatArg>& args) {
    for (const FormatArg& a : args)
        if (a.kind == FormatArg::Kind::integer) return a.integer;
    return std::nullopt;
}

QString localized(const QString& translation, const QString& source, const QList<FormatArg>& args,
                  const QLocale& locale) {
    if (translation != source && samePlaceholders(translation, source) && fits(translation, args))
        return format(translation, args, locale);
    if (!fits(source, args)) qWarning("l10n: the arguments do not fit \"%s\"", qPrintable(source));
    return format(source, args, locale);
}
}
