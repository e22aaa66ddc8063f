/*
 * Supplies the fixed colours of the window lights, board, wallpapers, fake page and glass
 * surfaces, independent of any Brand. Each call returns a new value, so callers may alter theirs
 * freely.
 */
#include "mockups/BoardPalette.h"

#include "mockups/MockPaint.h"

using MockPaint::hex;

namespace BoardPalette {
QColor close() { return hex("#FF5F57"); }
QColor minimize() { return hex("#FEBC2E"); }
QColor zoom() { return hex("#28C840"); }
QColor board() { return hex("#E4E4E8"); }
QColor boardInk() { return hex("#1D1D1F"); }
QColor boardInk2() { return hex("#5E5E63"); }
std::array<QColor, 3> wallpaper() { return {hex("#C9D3E6"), hex("#E8D9CF"), hex("#B9C6D8")}; }
std::array<QColor, 3> wallpaperDark() { return {hex("#1E242C"), hex("#1A1F26"), hex("#111418")}; }
QColor shotBase() { return hex("#FFFFFF"); }
QColor shotWell() { return hex("#F5F5F7"); }
QColor shotInk() { return hex("#1D1D1F"); }
QColor shotSoft() { return hex("#86868B"); }
// Where a second argument is given it is the opacity; such colours tint what is already painted,
// so they have to be drawn after it.
QColor shotField() { return hex("#000000", 0.12); }
QColor shotAvatar() { return hex("#D9DCE3"); }
QColor dim() { return hex("#000000", 0.14); }
QColor shadow() { return hex("#000000", 0.18); }
QColor glass() { return hex("#FFFFFF", 0.78); }
QColor glassEdge() { return hex("#FFFFFF", 0.90); }
}
