#pragma once
#include <QPalette>

#include <functional>

class QString;
class QWidget;
struct ModeColor;

// Colours that follow the appearance: a widget is given a colour role (or a style sheet made from the
// palette's colours) once, and it is resolved again whenever the appearance changes, also while the
// window is open.
namespace Ink {
void set(QWidget* widget, const ModeColor& role, QPalette::ColorRole slot = QPalette::WindowText);
// A style sheet from `make`, made again at every change of the appearance.
void style(QWidget* widget, std::function<QString()> make);
}
