#include "shots/ReaderConfusions.h"

#include <QStringList>

namespace ReaderConfusions {
namespace {
// Glyphs the reader takes for one another. A letter also comes out in its other case.
const QStringList& groups() {
    static const QStringList g = {
        QStringLiteral("Il1|"), QStringLiteral("O0QD"), QStringLiteral("S5"), QStringLiteral("B8"), QStringLiteral("Z2"),
        QStringLiteral("G6"),   QStringLiteral("g9q"), QStringLiteral("J]"),   QStringLiteral("@©®"), QStringLiteral("f£"),
        // Chinese characters of like shape: the same radical, a stroke more or less.
        QStringLiteral("钥铜钼销"), QStringLiteral("码玛吗"), QStringLiteral("令今合"), QStringLiteral("密蜜"),
        QStringLiteral("验险脸俭"), QStringLiteral("证讧"),
        // Cyrillic letters the Latin model reads as the Latin ones they look like, and the other way round
        // where a reading mixes both.
        QStringLiteral("аa"), QStringLiteral("еe"), QStringLiteral("оo"), QStringLiteral("рp"), QStringLiteral("сc"),
        QStringLiteral("хx"), QStringLiteral("уy"), QStringLiteral("кk"), QStringLiteral("нH"), QStringLiteral("вB"),
        QStringLiteral("тT"), QStringLiteral("мM"),
        // The Persian kaf and yeh and the Arabic ones: a model of all of Arabic's languages gives either.
        QStringLiteral("كک"), QStringLiteral("يیى"),
    };
    return g;
}

// Glyphs the reader gives for the first one but not the other way round, having lost its foot: a capital
// I as T (the slab-serif I of DejaVu and Liberation Mono), a Y as V; or its ascender, on faint ink or
// where it put two lines together and took the ascender for a descender: an h as n, a b as p. A Polish
// ł comes back as a t, its stroke taken for the cross; a ç as a g, its cedilla for a descender; an ö's
// or ë's dots as an accent (é), an ó as a 6, an Azerbaijani ə as an a, o or e. Cyrillic letters with no
// Latin twin come back as the Latin ones nearest in shape where the Latin model was sure of a line
// ("Пароль" as "Maponb", "код" as "kog", the Mongolian "түлхүүр" as "Tyaxyyp").
const QList<std::pair<QChar, QChar>>& oneWay() {
    static const QList<std::pair<QChar, QChar>> w = {{'I', 'T'}, {'Y', 'V'}, {'h', 'n'}, {'b', 'p'}, {u'ł', 't'}, {u'ç', 'g'}, {u'ö', u'é'}, {u'ë', u'é'}, {u'ó', '6'},
                                                     {u'ə', 'a'}, {u'ə', 'o'}, {u'ə', 'e'},
                                                     {u'п', 'n'}, {u'п', 'N'}, {u'п', 'M'}, {u'л', 'n'}, {u'л', 'a'}, {u'ь', 'b'}, {u'ь', 'e'}, {u'д', 'g'}, {u'и', 'u'},
                                                     {u'ү', 'y'}, {u'ү', 'Y'}, {u'ө', 'e'}, {u'ө', 'o'}};
    return w;
}

QString inClass(QChar c) {
    return QStringView(u"\\[]^-").contains(c) ? QStringLiteral("\\") + c : QString(c);
}
}

bool separator(QChar c) { return QStringView(u"-_. ").contains(c); }

QString separators() { return QStringLiteral("\\-_.~\\x{2014}\\x{2013}\\x{00B7}"); }

namespace {
// The letter without its marks ("ş" s, "ậ" a, "ł" l), which the Latin model often gives instead; `c`
// itself when it has none.
QChar bare(QChar c) {
    if (c == u'ł' || c == u'Ł') return c == u'ł' ? u'l' : u'L';
    if (c == u'ı') return u'i';
    if (c == u'đ' || c == u'Đ') return c == u'đ' ? u'd' : u'D';
    const QChar first = QString(c).normalized(QString::NormalizationForm_D).at(0);
    return first.unicode() < 0x80 && first.isLetter() ? first : c;
}

QString letters(QChar c, bool keepCase) {
    QString out;
    const auto add = [&out](QChar a) {
        if (!out.contains(a)) out += a;
    };
    add(c);
    if ((c.isUpper() || c.isLower()) && !keepCase) {
        add(c.toUpper());
        add(c.toLower());
    }
    for (const QString& group : groups())
        if (group.contains(c) || (c.unicode() < 0x80 && !keepCase && group.contains(c.toUpper())))
            for (QChar a : group) add(a);
    for (const auto& [from, to] : oneWay())
        if (c == from || (c.unicode() < 0x80 && !keepCase && c.toUpper() == from)) add(to);
    return out;
}
}

QString alike(QChar c, bool keepCase) {
    QString out = letters(c, keepCase);
    if (const QChar b = bare(c); b != c)
        for (QChar a : letters(b, keepCase))
            if (!out.contains(a)) out += a;
    QString escaped;
    for (QChar a : out) escaped += inClass(a);
    return escaped;
}

QString loose(QStringView literal, bool lost, bool keepCase, bool blanks) {
    QString out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        const QChar c = literal[i];
        if (blanks && i > 0 && !separator(c) && !separator(literal[i - 1])) out += QStringLiteral(" ?");
        if (separator(c)) out += (lost ? QStringLiteral("(?: ?[%1]? ?)") : QStringLiteral("(?: ?[%1] ?| )")).arg(separators());
        else if (c == '@') out += QStringLiteral("(?:[%1]|\\(a\\))").arg(alike(c, keepCase));
        // An umlaut's dots come back as an i's ("Netzwerkschliissel"), or it is written out ("ue").
        else if (QStringView(u"äöüÄÖÜ").contains(c))
            out += QStringLiteral("(?:[%1]|[%2][eE]|[iIl1][iIl1])").arg(alike(c, keepCase), alike(bare(c), keepCase));
        else out += QStringLiteral("[%1]").arg(alike(c, keepCase));
    }
    return out;
}
}
