#pragma once
#include <QList>
#include <QStringView>

#include <utility>

// Keys and passwords come from a generator, names from words: the letters and digits of a key fall in
// short runs ("4LHsozG47eLPnlyK"), a name's runs are as long as its words ("parseConfigFile-1").
namespace KeyShape {
// The mean length of the runs of one kind in `token` (capitals, small letters, digits, symbols; a capital
// heads the small letters after it), its separators (_ - . /) left out.
double meanRun(QStringView token);
// At least `least` characters, two capitals and two small letters, a digit or a password symbol, and
// runs shorter than `longest` on average.
bool random(QStringView token, int least, double longest);

// The share of the letters and digits of `token` that stand in words: four small letters or more, or a
// capital and three small letters ("Config", "render"). A name is mostly words, a key seldom. With
// `spoken`, a run with four consonants in a row is no word ("wurklzxuylyp" in a key of small letters).
double wordShare(QStringView token, bool spoken = false);
// The Shannon entropy of the letters and digits of `token`, in bits a character.
double entropy(QStringView token);
// The shortest key the shape alone tells: `shortestKey` letters and digits.
inline constexpr int shortestKey = 20;
// Whether `run` (key characters, no blank) has the shape of a key or token whatever its prefix: letters
// and digits of one piece of it, `shortestKey` or more, mixed as a generator mixes them (both cases in
// short runs, or one case and digits spread with high entropy), few words among them. Not a hash or UUID
// in its usual shape, an integrity hash (sha256-, sha512-), a version, a date or a path of words; a
// link or path is judged by its parts (`shapedParts`).
bool tokenShaped(QStringView run);
// The parts between slashes of a link or path that have the shape of a key, as (start, length) in `run`.
QList<std::pair<qsizetype, qsizetype>> shapedParts(QStringView run);
}
