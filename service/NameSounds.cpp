/*
 * Guesses how a single word sounds by walking its lower-cased letters from left to right and
 * collecting ARPAbet phones. Each step skips a repeated consonant, takes a two-letter pair as one
 * sound, or maps one letter by its position or the letter after it. "Zicco", for example, gives Z
 * IH K OW: the second c is skipped and the final o is open.
 */
#include "NameSounds.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// Expects lower case. Because y counts as a vowel, it goes to vowelSound and has no case in
// consonant.
bool vowel(QChar c) { return QStringLiteral("aeiouy").contains(c); }

// The next letter matters only for c: "Cyra" starts with S, "Cora" with K. At the end of a word
// next is a null character, which gives K.
QString consonant(QChar c, QChar next)
{
    switch (c.unicode()) {
    case 'b': return QStringLiteral("B");
    case 'c': return next == 'e' || next == 'i' || next == 'y' ? QStringLiteral("S") : QStringLiteral("K");
    case 'd': return QStringLiteral("D");
    case 'f': return QStringLiteral("F");
    case 'g': return QStringLiteral("G");
    case 'h': return QStringLiteral("HH");
    case 'j': return QStringLiteral("JH");
    case 'k': case 'q': return QStringLiteral("K");
    case 'l': return QStringLiteral("L");
    case 'm': return QStringLiteral("M");
    case 'n': return QStringLiteral("N");
    case 'p': return QStringLiteral("P");
    case 'r': return QStringLiteral("R");
    case 's': return QStringLiteral("S");
    case 't': return QStringLiteral("T");
    case 'v': return QStringLiteral("V");
    case 'w': return QStringLiteral("W");
    // Two phones in one string; the blank between them is the same separator that guess joins
    // with.
    case 'x': return QStringLiteral("K S");
    case 'z': return QStringLiteral("Z");
    }
    return {};
}

// A vowel letter in a short name: open at the end of the word, short inside it.
QString vowelSound(QChar c, bool last, bool first)
{
    // Being first matters only for y, and is tested before being last: "Yara" starts with the
    // consonant Y, while the y of "Lyn" is IH.
    switch (c.unicode()) {
    case 'a': return last ? QStringLiteral("AH") : QStringLiteral("AE");
    case 'e': return last ? QStringLiteral("IY") : QStringLiteral("EH");
    case 'i': return last ? QStringLiteral("IY") : QStringLiteral("IH");
    case 'o': return last ? QStringLiteral("OW") : QStringLiteral("AA");
    case 'u': return last ? QStringLiteral("UW") : QStringLiteral("AH");
    case 'y': return first ? QStringLiteral("Y") : last ? QStringLiteral("IY") : QStringLiteral("IH");
    }
    return {};
}
} // namespace

QString NameSounds::guess(const QString &name)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z]{2,24}$"));
    // A word equal to its own upper-case form is taken as an abbreviation, so "NASA" gives an
    // empty result while "Nasa" is sounded out.
    if (!word.match(name).hasMatch() || name == name.toUpper())
        return {};
    const QString letters = name.toLower();
    QStringList phones;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        const QChar c = letters[i];
        const QChar next = i + 1 < letters.size() ? letters[i + 1] : QChar();
        if (i > 0 && c == letters[i - 1] && !vowel(c))
            continue; // a doubled consonant is one sound
        const QString two = letters.mid(i, 2);
        // Pairs are tried before single letters; otherwise "ph" would come out as P HH instead of
        // F.
        if (two == QLatin1String("sh") || two == QLatin1String("ch") || two == QLatin1String("th") ||
            two == QLatin1String("ph") || two == QLatin1String("ck")) {
            phones << (two == QLatin1String("sh") ? "SH" : two == QLatin1String("ch") ? "CH"
                       : two == QLatin1String("th") ? "TH" : two == QLatin1String("ph") ? "F" : "K");
            // Skips the pair's second letter, as the loop itself steps past only one: "Tasha"
            // becomes T AE SH AH, with no extra HH.
            ++i;
            continue;
        }
        const QString sound = vowel(c) ? vowelSound(c, i + 1 == letters.size(), i == 0) : consonant(c, next);
        if (!sound.isEmpty())
            phones << sound;
    }
    return phones.join(' ');
}
