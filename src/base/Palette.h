#pragma once
#include "base/ModeColor.h"

#include <QColor>

// The colour roles of the interface. A view names the role that fits its use (several share a value)
// and never writes colour values of its own. `Palette::paper()` resolves against the appearance in
// effect (Appearances::dark()); `Palette::mode::paper()` gives both sides. The HUD and toast roles are
// built on fixed dark colours and look the same in both appearances.
namespace Palette {
namespace mode {
const ModeColor& paper();  // background of the main and first-run windows
const ModeColor& sheet();  // background of secondary windows
const ModeColor& well();  // inset fields and rows
const ModeColor& surface();  // panels and cards
const ModeColor& hover();  // key-cap fill
const ModeColor& line();  // separators and borders
const ModeColor& lineStrong();  // emphasised borders
const ModeColor& ink();  // primary text
const ModeColor& ink2();  // secondary text
const ModeColor& ink3();  // tertiary text
const ModeColor& accent();  // accent fills, primary buttons
const ModeColor& accentText();  // accent-coloured text
const ModeColor& onAccent();  // text and symbols on accent fills
const ModeColor& accentSoft();  // tinted backgrounds
const ModeColor& brand();  // border of a selected screenshot thumbnail
const ModeColor& canvas();  // background of demo and mock screens
const ModeColor& sidebarGray();  // side bars of mock screens
const ModeColor& cardShadow();  // shadow of the top bar and panels
const ModeColor& ok();  // success state
const ModeColor& warn();  // warning state
const ModeColor& bad();  // error state and destructive actions
const ModeColor& mark();  // mark strokes and number badges
const ModeColor& markText();  // numbers on mark badges
const ModeColor& figureBack();  // background of the figure label
const ModeColor& compareBack();  // background of the before/after comparison
const ModeColor& redact();  // fill of masked areas
const ModeColor& figureText();  // text of the figure label
const ModeColor& hudBack();  // capture HUD and its pickers
const ModeColor& hudPill();  // pills inside the HUD
const ModeColor& hudLine();  // borders inside the HUD
const ModeColor& hudAccent();  // accent inside the HUD
const ModeColor& hudWarn();  // warnings inside the HUD
const ModeColor& hudPick();  // selected segment of the shape switch and language picker
const ModeColor& bubbleText();  // bubble text in the HUD
const ModeColor& hudShadow();  // shadow of the HUD
const ModeColor& pillInk();  // text on pills
const ModeColor& caption();  // secondary text inside the HUD
const ModeColor& dim();  // dimming over the frozen screen
const ModeColor& hintBack();  // toast background
const ModeColor& hintText();  // toast text
}
inline QColor paper() { return mode::paper().resolve(); }
inline QColor sheet() { return mode::sheet().resolve(); }
inline QColor well() { return mode::well().resolve(); }
inline QColor surface() { return mode::surface().resolve(); }
inline QColor hover() { return mode::hover().resolve(); }
inline QColor line() { return mode::line().resolve(); }
inline QColor lineStrong() { return mode::lineStrong().resolve(); }
inline QColor ink() { return mode::ink().resolve(); }
inline QColor ink2() { return mode::ink2().resolve(); }
inline QColor ink3() { return mode::ink3().resolve(); }
inline QColor accent() { return mode::accent().resolve(); }
inline QColor accentText() { return mode::accentText().resolve(); }
inline QColor onAccent() { return mode::onAccent().resolve(); }
inline QColor accentSoft() { return mode::accentSoft().resolve(); }
inline QColor brand() { return mode::brand().resolve(); }
inline QColor canvas() { return mode::canvas().resolve(); }
inline QColor sidebarGray() { return mode::sidebarGray().resolve(); }
inline QColor cardShadow() { return mode::cardShadow().resolve(); }
inline QColor ok() { return mode::ok().resolve(); }
inline QColor warn() { return mode::warn().resolve(); }
inline QColor bad() { return mode::bad().resolve(); }
inline QColor mark() { return mode::mark().resolve(); }
inline QColor markText() { return mode::markText().resolve(); }
inline QColor figureBack() { return mode::figureBack().resolve(); }
inline QColor compareBack() { return mode::compareBack().resolve(); }
inline QColor redact() { return mode::redact().resolve(); }
inline QColor figureText() { return mode::figureText().resolve(); }
inline QColor hudBack() { return mode::hudBack().resolve(); }
inline QColor hudPill() { return mode::hudPill().resolve(); }
inline QColor hudLine() { return mode::hudLine().resolve(); }
inline QColor hudAccent() { return mode::hudAccent().resolve(); }
inline QColor hudWarn() { return mode::hudWarn().resolve(); }
inline QColor hudPick() { return mode::hudPick().resolve(); }
inline QColor bubbleText() { return mode::bubbleText().resolve(); }
inline QColor hudShadow() { return mode::hudShadow().resolve(); }
inline QColor pillInk() { return mode::pillInk().resolve(); }
inline QColor caption() { return mode::caption().resolve(); }
inline QColor dim() { return mode::dim().resolve(); }
inline QColor hintBack() { return mode::hintBack().resolve(); }
inline QColor hintText() { return mode::hintText().resolve(); }
}

// Two colours for cards that follow the desktop palette rather than our tokens.
namespace Surface {
QColor card();      // fill behind a screenshot thumbnail: the palette's base colour
QColor hairline();  // border of an unselected thumbnail: window text at opacity 0.08
}
