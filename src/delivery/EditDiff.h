#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Turns a pasted text and the text the user left in the box into word fixes (misheard, corrected),
// keeping only edits that look like a mishearing rather than a rewrite. Pure functions.
namespace EditDiff {

struct Fix {
    QString wrong;  // as pasted
    QString right;  // as the user left it
    bool operator==(const Fix&) const = default;
};

// Runs of ASCII word characters (letters, digits, "._-+#@") are one token; every other character
// (blank, line break, punctuation, each CJK character) is a token of its own. On grapheme clusters.
QStringList tokens(const QString& text);
// The share of pasted tokens that the final text removed; 1.0 when nothing was pasted, or when
// nothing of it can be found in the final text.
double changedRatio(const QString& pasted, const QString& final);
QList<Fix> fixes(const QString& pasted, const QString& final);
// The stretch of `final` where the pasted text can be, at most three times its length: the box may
// hold a long document around it. The whole text when it is that short; none when no piece of the
// pasted text is found in it.
std::optional<QString> window(const QString& pasted, const QString& final);
// Pasted texts longer than this are not watched for corrections.
inline constexpr qsizetype maxPasted = 4000;
// One candidate from the pasted tokens [aLo, aHi) replaced by the final tokens [bLo, bHi).
std::optional<Fix> fix(const QStringList& a, qsizetype aLo, qsizetype aHi, const QStringList& b, qsizetype bLo,
                       qsizetype bHi);
bool plausible(const QString& wrong, const QString& right);
// At least one Unicode letter or number.
bool letter(const QString& text);
// Every character ASCII and a letter, digit or one of " ._-+#@"; the empty text counts.
bool word(const QString& text);
// Grapheme clusters of the text, in order.
QStringList characters(const QString& text);

// A minimal edit script between two token lists, in space linear in their lengths: removed
// positions of `a`, inserted of `b`.
struct Script {
    QList<qsizetype> removed;
    QList<qsizetype> inserted;
};
Script difference(const QStringList& a, const QStringList& b);
}

inline size_t qHash(const EditDiff::Fix& f, size_t seed = 0) { return qHashMulti(seed, f.wrong, f.right); }
