#pragma once
// A spoken form for the vocabulary names the English dictionary does not know ("Lyrra" is heard as
// L IH R AH), so the recogniser can hear a name it was told about instead of the nearest common word.
// Plain letter-to-sound rules: right for short made-up names, not a general speller.

#include <QString>

namespace NameSounds {
// ARPAbet phones separated by blanks; empty for a name that is not a single word of Latin letters or
// is written in capitals (an abbreviation is spelled out, not read).
QString guess(const QString &name);
}
