#include "shots/WordShape.h"

#include "shots/HexShare.h"
#include "shots/SecretKinds.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace WordShape {
namespace {
// A hexadecimal hash or identifier, with a letter (so no phone number).
bool hexRun(const QString& word) {
    static const QRegularExpression hex(QStringLiteral("^[\"'(<]*(?=[0-9a-f-]*[a-f])[0-9a-f-]{7,}[\"')>,.;:]*$"));
    return hex.match(word).hasMatch();
}

// A long hash or UUID the Latin model misread a character or two of ('S' for '5', '¢' for 'c'): neither
// another script nor a key reads so, and the masking rules leave it alone whichever model reads it.
bool nearlyHex(const QString& token) { return token.size() >= 16 && HexShare::hexLike(token); }

// Letters of both cases.
bool bothCases(QStringView run) {
    return std::any_of(run.begin(), run.end(), [](QChar c) { return c.isUpper(); }) &&
           std::any_of(run.begin(), run.end(), [](QChar c) { return c.isLower(); });
}

// Letters of both cases and a digit, as keys and passwords hold.
bool mixedCase(QStringView run) {
    return bothCases(run) && std::any_of(run.begin(), run.end(), [](QChar c) { return c.isDigit(); });
}

// A name in code: every part a name, and one part at least made of two words, so that no lone word (a
// misread key among them) passes. Keys hold digits, and another script does not come out of the Latin
// model in such regular pieces. A label's colon or equals sign keeps the word out.
bool codeName(const QString& word) {
    static const QRegularExpression name(QStringLiteral(
        "^(?:[a-z]+(?:_[a-z]+)+|[A-Z]+(?:_[A-Z]+)+|[a-z]+(?:[A-Z][a-z]+)+|[A-Z]?(?:[A-Z][a-z]+){2,}|[a-z]{2,})$"));
    static const QRegularExpression compound(QStringLiteral("[a-z][A-Z_]|[A-Z][a-z]+[A-Z]|[A-Z]_"));
    static const QRegularExpression joins(QStringLiteral("[:(),;.\"']+"));
    if (word.size() < 8 || SecretKinds::labelSeparator(word.back()) || !compound.match(word).hasMatch()) return false;
    const QStringList parts = word.split(joins, Qt::SkipEmptyParts);
    return !parts.isEmpty() && std::all_of(parts.begin(), parts.end(), [](const QString& p) { return name.match(p).hasMatch(); });
}

// A documented key prefix and the key's start, maybe after a name and its equals sign or colon
// ("MAPS_KEY=AIza…"): another script does not come out of the Latin model so.
bool prefixedKey(const QString& word) {
    static const QRegularExpression key(QStringLiteral("(?:^|[=:\"'(\\[<])") + SecretKinds::prefixedStart());
    return key.match(word).hasMatch();
}

bool fileName(const QString& word) {
    static const QRegularExpression file(QStringLiteral("^[\"'(]*[a-z][a-z_-]+(?:\\.[a-z0-9]{1,8})+[\"'),.;:]*$"));
    return word.size() >= 6 && file.match(word).hasMatch();
}

// A word of up to three characters and a colon, not a lower-case word ("id:", "to:"): a label in another
// script may come out of the Latin model so ("14:" for 口令：), up to two letters for each of a label's
// characters, maybe after a quote ("“PALES" for "授权码).
bool shortLabel(const QString& word) {
    static const QRegularExpression label(
        QStringLiteral("^[\"'“(\\[]?(?![a-z]+%1$)[^\\s%2]{1,6}%1$").arg(SecretKinds::labelSeparatorClass(), SecretKinds::labelSeparators.toString()));
    return label.match(word).hasMatch();
}

// Letters, a digit and a mark as a generated password holds ("tshw&h#%a3").
bool passwordMix(const QString& word) {
    static const QRegularExpression mix(QStringLiteral("^(?=.*[A-Za-z])(?=.*[0-9])(?=.*[!#$%&*^~?])"));
    return mix.match(word).hasMatch();
}

// Eight characters or more with letters of both cases or a password's mix, no hash and no name in code: a
// value that may be a password or a key, whose digits the Latin model may have read as letters ('B' for
// 6, 'S' for 5).
bool keyLikeValue(const QString& word) {
    return word.size() >= 8 && !nearlyHex(word) && !codeName(word) && (bothCases(word) || passwordMix(word));
}

// Up to six characters, not a lower-case word ("id", "x"), with the separator read as a word of its own
// after it ("E88 = " for 密钥 = ).
bool shortWord(const QString& word) {
    static const QRegularExpression label(QStringLiteral("^[\"'“(\\[]?(?![a-z]+$)[^\\s:：=]{1,6}$"));
    return label.match(word).hasMatch();
}

bool separator(const QString& word) { return word.size() == 1 && SecretKinds::labelSeparator(word[0]); }

// A hash (read well or nearly so), a web address without credentials, a name in code or a file name.
bool harmless(const QString& word) {
    static const QRegularExpression address(QStringLiteral(
        "^[\"'(<]*(?:https?:|(?:https?:)?//[A-Za-z0-9./_-]+)[\"')>,.;:]*$"));
    return hexRun(word) || nearlyHex(word) || address.match(word).hasMatch() || codeName(word) || fileName(word);
}

}  // namespace

// A word that may begin a secret: a documented key prefix, the start of a web token or a private key, an
// address, a password-like label, a long run of mixed letters and digits, or a phone number.
bool suspect(const QString& word) {
    // At the word's start, or after a name and its equals sign or colon ("AWS_ACCESS_KEY_ID=AKIA…").
    static const QRegularExpression start(QStringLiteral("(?:^|[=:])[\\[(\"'<]?(?:%1|\\+\\d)|[@©®]").arg(SecretKinds::mayBegin()));
    static const QRegularExpression digits(QStringLiteral("\\d{7}"));
    static const QRegularExpression run(QStringLiteral("[A-Za-z0-9_\\-+/=.]{20,}"));
    // A name and a domain alone may be an address whose @ the reader gave as a letter ("lovelacegexample.org"):
    // a closer reading reads it.
    static const QRegularExpression domain(QStringLiteral("^[A-Za-z0-9_%+\\-]+(?:\\.[A-Za-z0-9_%+\\-]+)*\\.[A-Za-z]{2,6}[,.;]?$"));
    if (start.match(word).hasMatch() || SecretKinds::mayHoldLabel(word)) return true;
    if (word.size() >= 12 && domain.match(word).hasMatch()) return true;
    // A hash or UUID, read well or nearly so, holds neither a phone number nor a key.
    if (hexRun(word) || nearlyHex(word)) return false;
    if (digits.match(word).hasMatch()) return true;
    const auto m = run.match(word);
    return m.hasMatch() && mixedCase(m.capturedView());
}

bool plainlyLatin(const QString& word) { return harmless(word) || prefixedKey(word); }

bool chopped(const QString& word) {
    if (word.isEmpty() || !std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter() && c.unicode() < 0x80; })) return false;
    int changes = 0;
    for (qsizetype i = 1; i < word.size(); ++i) changes += word[i].isUpper() != word[i - 1].isUpper();
    return changes >= 4;
}

// A word of lower-case letters alone (prose, or a keyword), or a harmless one as above. A key keeps
// counting: read with little confidence, it still makes its line doubtful.
bool plainWord(const QString& word) {
    static const QRegularExpression lower(QStringLiteral("^[\"'(]*[a-z]{2,}[\"'),.;:]*$"));
    return harmless(word) || lower.match(word).hasMatch();
}

bool fewLetters(const QString& word) {
    static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{2,5}$"));
    return letters.match(word).hasMatch();
}

bool fewLettersDashed(const QString& word) {
    static const QRegularExpression dashed(QStringLiteral("^[A-Za-z]{1,4}[\\-\u2013\u2014][A-Za-z]{1,4}$"));
    return fewLetters(word) || dashed.match(word).hasMatch();
}

bool shortAfterLabel(const QString& twoBack, const QString& previous, const QString& value) {
    static const QRegularExpression labelled(SecretKinds::labelSeparatorClass() + QStringLiteral("$"));
    // The value's shape first: it rules out nearly every word without a search for labels.
    if (!fewLetters(value)) return false;
    return (labelled.match(previous).hasMatch() && SecretKinds::holdsLabel(previous)) ||
           (separator(previous) && SecretKinds::holdsLabel(twoBack));
}

int labelBack(const QString& twoBack, const QString& previous, const QString& value) {
    // A separator the reader gave with the value ("=<dragon34>"), a short word of garbage before it.
    static const QRegularExpression glued(QStringLiteral("^%1[\\[(\"'<]?(?=[^\\s]*[A-Za-z])(?=[^\\s]*[0-9])[^\\s]{6,}$")
                                              .arg(SecretKinds::labelSeparatorClass()));
    if (glued.match(value).hasMatch() && shortWord(previous)) return 1;
    if (!keyLikeValue(value)) return 0;
    if (shortLabel(previous)) return 1;
    return separator(previous) && shortWord(twoBack) ? 2 : 0;
}

}
