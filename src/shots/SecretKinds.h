#pragma once
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Every kind of secret masking looks for, one row each, and the forms made from the rows: the exact
// pattern that matches what is written, the loose one that matches what the reader may give back
// (ReaderConfusions), and the start of a word that may begin a secret. Shared by the rules
// (Redactor) and the reader's judge (SecretJudge), which has it read closer where a secret may begin.
namespace SecretKinds {

struct Kind {
    QString name;
    QStringList prefixes;  // as documented, one of them begins every secret of the kind
    QString alphabet;      // the body's characters, a character class
    QList<int> parts;      // the body's parts, between `separator`s, each at least this long
    int most = 0;          // the longest body (0: no limit)
    QChar separator = {};
    QString suffix = {};     // what follows the body
    QString text = {};       // the pattern, where it is written out rather than made from the above
    QString looseText = {};  // ditto for the loose form, where it is not made from the prefixes
};

// In matching order: keys and tokens with documented prefixes, web tokens, private keys, addresses,
// mobile numbers, international phone numbers.
const QList<Kind>& kinds();
// A body at least this long is a long key's.
inline constexpr int longBody = 24;

// The exact pattern of a kind.
QString strict(const Kind& kind);
// The loose form of a kind that begins with a prefix: the prefix as the reader may give it, then the
// first piece of the body (checked for length by the caller, with the pieces that follow it), the
// prefix its first group; else the
// kind's loose text. Empty when the kind has none.
QString loose(const Kind& kind);
// The shortest body of a kind: its parts together.
int shortest(const Kind& kind);

// The start of a word that may begin a secret with a documented prefix, a web token or a private key
// (misreadings included).
QString mayBegin();
// A documented prefix as written and eight characters of its body.
QString prefixedStart();

// What parts a label from its value, half- and full-width: the one set every stage of masking uses.
inline constexpr QStringView labelSeparators = u":：=＝";
inline bool labelSeparator(QChar c) { return labelSeparators.contains(c); }
// The same, as a regular expression's character class ("[...]").
QString labelSeparatorClass();

// How a label word vouches for the value after it. A plain label's value is a secret whatever it reads; a
// weak one ("pass", "auth") also heads words that hold no secret ("PASS: test_io.sh"), so its value must
// look like a key; a code's label ("PIN", "OTP", "验证码") labels a code of digits, a phone's ("Phone",
// "Teléfono") a number of seven digits or more; a heading's ("Key")
// only a table's column or row, never a value after it on its line (too many names hold it).
enum class LabelKind { plain, weak, code, phone, heading };
struct LabelWord {
    QString word;
    LabelKind kind;
};
// Words that label a secret value, as written: Latin ones with blanks between their parts, which may
// also be underscores or hyphens or nothing.
const QList<LabelWord>& labelWords();
// The exact rule for labelled values: a plain label word, a colon or equals sign, the value (group 1).
QString labelled();
// Where a label ends in `text` when one starts at `at`, else -1.
qsizetype labelEnd(const QString& text, qsizetype at);
// Past a case's ending that follows a label's `end` after a dash ("PIN-i", "OTP-ja"), or `end` itself.
qsizetype pastCaseEnding(QStringView text, qsizetype end);
struct Label {
    qsizetype start = 0, end = 0;
    LabelKind kind = LabelKind::plain;
};
// The label words in `text`, each as the reader may give it back, none inside a longer word; headings
// with `headings`.
QList<Label> labelSpans(const QString& text, bool headings = false);
// Whether `text` holds a label word, whole, anywhere.
bool holdsLabel(const QString& text);
// Whether `text` holds a label word, also inside a longer word ("AWS_ACCESS_KEY_ID"): enough to read
// its line closer, not to cover anything.
bool mayHoldLabel(const QString& text);

// A private key's opening line ("-----BEGIN OPENSSH PRIVATE KEY-----") or its closing one, as the reader
// may give them.
const QRegularExpression& privateKeyMarker(bool opening);
// The runs the shape of keys is judged on: the characters of base64 and base64url, dots and tildes, 20
// and more, padding after.
QString longToken();

}
