#pragma once
#include "base/ModeColor.h"

#include <QColor>

// The raw colour values of the design. Views read Palette roles, not these; the brand renders and
// Palette are the readers. Tok::C tokens change with the appearance (`Tok::C::bg()` resolves against the
// current one, `Tok::C::mode::bg()` gives both sides); Tok::Dark colours are fixed and equal the dark
// sides of the tokens of the same name.
namespace Tok {
namespace C {
namespace mode {
const ModeColor& bg();
const ModeColor& surface();
const ModeColor& raised();
const ModeColor& hover();
const ModeColor& line();
const ModeColor& lineStrong();
const ModeColor& text();
const ModeColor& text2();
const ModeColor& text3();
const ModeColor& accent();
const ModeColor& accentText();
const ModeColor& onAccent();
const ModeColor& accentSoft();
const ModeColor& ok();
const ModeColor& warn();
const ModeColor& bad();
const ModeColor& mark();
const ModeColor& markText();
}
inline QColor bg() { return mode::bg().resolve(); }
inline QColor surface() { return mode::surface().resolve(); }
inline QColor raised() { return mode::raised().resolve(); }
inline QColor hover() { return mode::hover().resolve(); }
inline QColor line() { return mode::line().resolve(); }
inline QColor lineStrong() { return mode::lineStrong().resolve(); }
inline QColor text() { return mode::text().resolve(); }
inline QColor text2() { return mode::text2().resolve(); }
inline QColor text3() { return mode::text3().resolve(); }
inline QColor accent() { return mode::accent().resolve(); }
inline QColor accentText() { return mode::accentText().resolve(); }
inline QColor onAccent() { return mode::onAccent().resolve(); }
inline QColor accentSoft() { return mode::accentSoft().resolve(); }
inline QColor ok() { return mode::ok().resolve(); }
inline QColor warn() { return mode::warn().resolve(); }
inline QColor bad() { return mode::bad().resolve(); }
inline QColor mark() { return mode::mark().resolve(); }
inline QColor markText() { return mode::markText().resolve(); }
}

namespace Dark {
QColor bg();
QColor surface();
QColor raised();
QColor line();
QColor text();
QColor text2();
QColor text3();
QColor accent();
QColor onAccent();
QColor warn();
}
}
