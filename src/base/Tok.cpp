/*
 * Defines the two-sided colour tokens and, apart from them, a fixed dark set. A token is built
 * once, on its first call, and lives until the program ends, so the references handed out stay
 * valid and other static initialisers may use them. The fixed colours are made anew on each call
 * and share no data with the tokens, so a dark value changed in one set has to be changed in the
 * other as well.
 */
#include "base/Tok.h"

namespace Tok {
namespace C::mode {
// Takes red, green, blue and alpha for the dark side, then the same four for the light side, as
// fractions from 0 to 1.
#define VT_TOKEN(name, dr, dg, db, da, lr, lg, lb, la)                                  \
    const ModeColor& name() {                                                           \
        static const ModeColor c = ModeColor::mode(dr, dg, db, da, lr, lg, lb, la);     \
        return c;                                                                       \
    }
VT_TOKEN(bg, 0.125, 0.173, 0.208, 1, 0.965, 0.953, 0.929, 1)
VT_TOKEN(surface, 0.153, 0.208, 0.247, 1, 0.933, 0.918, 0.886, 1)
VT_TOKEN(raised, 0.188, 0.247, 0.286, 1, 1, 0.992, 0.98, 1)
VT_TOKEN(hover, 0.227, 0.294, 0.337, 1, 0.906, 0.886, 0.847, 1)
VT_TOKEN(line, 1, 1, 1, 0.078, 0, 0, 0, 0.078)
VT_TOKEN(lineStrong, 1, 1, 1, 0.149, 0, 0, 0, 0.149)
VT_TOKEN(text, 0.969, 0.945, 0.906, 1, 0.141, 0.2, 0.239, 1)
VT_TOKEN(text2, 0.773, 0.804, 0.816, 1, 0.322, 0.38, 0.416, 1)
VT_TOKEN(text3, 0.647, 0.694, 0.725, 1, 0.412, 0.467, 0.502, 1)
VT_TOKEN(accent, 1, 0.482, 0.196, 1, 0.957, 0.478, 0.196, 1)
VT_TOKEN(accentText, 1, 0.694, 0.502, 1, 0.686, 0.263, 0.063, 1)
VT_TOKEN(onAccent, 0.125, 0.173, 0.208, 1, 0.125, 0.173, 0.208, 1)
VT_TOKEN(accentSoft, 1, 0.482, 0.196, 0.122, 0.957, 0.478, 0.196, 0.102)
VT_TOKEN(ok, 0.239, 0.839, 0.549, 1, 0.094, 0.475, 0.306, 1)
VT_TOKEN(warn, 0.961, 0.647, 0.141, 1, 0.639, 0.322, 0, 1)
VT_TOKEN(bad, 1, 0.361, 0.361, 1, 0.851, 0.188, 0.212, 1)
VT_TOKEN(mark, 1, 0.416, 0.122, 1, 1, 0.416, 0.122, 1)
VT_TOKEN(markText, 0.043, 0.043, 0.047, 1, 0.043, 0.043, 0.047, 1)
#undef VT_TOKEN
}

namespace Dark {
QColor bg() { return QColor::fromRgbF(0.125, 0.173, 0.208); }
QColor surface() { return QColor::fromRgbF(0.153, 0.208, 0.247); }
QColor raised() { return QColor::fromRgbF(0.188, 0.247, 0.286); }
// Alone in this set in having an alpha: white at 7.8 %, so what lies beneath shows through.
QColor line() { return QColor::fromRgbF(1, 1, 1, 0.078); }
QColor text() { return QColor::fromRgbF(0.969, 0.945, 0.906); }
QColor text2() { return QColor::fromRgbF(0.773, 0.804, 0.816); }
QColor text3() { return QColor::fromRgbF(0.647, 0.694, 0.725); }
QColor accent() { return QColor::fromRgbF(1, 0.482, 0.196); }
QColor onAccent() { return QColor::fromRgbF(0.125, 0.173, 0.208); }
QColor warn() { return QColor::fromRgbF(0.961, 0.647, 0.141); }
}
}
