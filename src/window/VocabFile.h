#pragma once
#include <QString>

// vocab.txt as the vocabulary page edits it: whole text in, whole text out, atomically.
namespace VocabFile {
struct Loaded {
    QString text;
    // False when an unreadable file could not be set aside: nothing may be written over it then.
    bool writable = true;
};
// Seeds a missing file and reads it. A file that cannot be read or is not UTF-8 is first set aside as
// "vocab.txt.bad-<stamp>" and a fresh one seeded. Old headers are brought up to date and written back.
Loaded load();
// Replaces the file with `text` (0600 in a private folder); false when that failed.
bool save(const QString& text);
// The header lines of older versions, renamed: only lines that begin with "# " change.
QString rewriteLegacy(const QString& text);
}
