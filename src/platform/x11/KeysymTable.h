#pragma once
#include <QList>
#include <QString>
#include <cstdint>

// The one translation between X keysyms and the design's key codes and modifier flags.
// Letters and punctuation take the code of the key at the same place on a US layout.
namespace KeysymTable {
// The design's key code of a keysym (as found at level 0 of a key), -1 when it has none.
int code(unsigned long keysym);
// Every keysym that carries the given design key code (usually one).
QList<unsigned long> keysyms(int code);
// For a modifier key: the ModifierFlag bit it holds (0 for Caps Lock, which is a modifier key
// without a flag). Not a modifier key: nullopt-like -1.
int64_t modifierFlag(unsigned long keysym);
// The character the keysym types, empty for keys that type none.
QString text(unsigned long keysym);
}
