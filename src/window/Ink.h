#pragma once
#include <QPalette>

class QWidget;
struct ModeColor;

// Text colours that follow the appearance: a widget is given a colour role once, and every refresh
// under a page resolves the roles again for the appearance in effect. Pages refresh on PaletteChange.
namespace Ink {
void set(QWidget* widget, const ModeColor& role, QPalette::ColorRole slot = QPalette::WindowText);
// Re-resolves the roles of `root` and every widget under it.
void refresh(QWidget* root);
}
