#pragma once
#include <QStringView>

// Hashes and UUIDs as a reader gives them back: hex digits of one case, with a stray capital or symbol
// where it misread one ('B' for '8', 'O' for '0'). A random key has about a quarter of its letters and
// digits in either hex set.
namespace HexShare {
// The share of the letters and digits of `token` in the larger hex set, lower or upper case, in percent.
int of(QStringView token);
// Mostly hex digits of one case: a hash or UUID, read well or nearly so.
inline bool hexLike(QStringView token) { return of(token) >= 85; }
// A UUID (groups of 8, 4, 4, 4 and 12 hex digits) that the reader gave a few other letters or capitals,
// or a character more or less in a group.
bool uuidShaped(QStringView token);
}
