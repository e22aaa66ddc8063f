#pragma once
#include <QString>
#include <QStringView>

// How the reader misreads text on screens, as one map applied alike to every kind of secret: letters
// and digits of like shape (I l 1 |, O 0 Q D, S 5, B 8, Z 2, G 6, g 9 q, J ]; an I as T, a Y as V), a
// letter in the other case, an @ read as © or ® or "(a)", a hyphen, dot or underscore read as a blank or
// lost, Chinese characters of like shape, and a
// Latin letter without its marks ("ş" as s).
namespace ReaderConfusions {
// A regular expression that matches `literal` and each way the reader may give it back. `lost`: a
// separator may also be left out altogether (else it may turn into another separator or a blank).
// `keepCase`: letters keep their case but for look-alikes (a capital I read as l), for words that are
// always written in capitals and would otherwise match prose. `blanks`: a blank the reader imagined may
// stand between two letters ("ey J" for "eyJ"), for prefixes that are never words.
QString loose(QStringView literal, bool lost = true, bool keepCase = false, bool blanks = false);
// The characters a `c` may come out as, `c` among them, as the inside of a character class.
QString alike(QChar c, bool keepCase = false);
// Separators between the parts of a secret.
bool separator(QChar c);
// A character class of the glyphs the reader gives for a separator.
QString separators();
}
