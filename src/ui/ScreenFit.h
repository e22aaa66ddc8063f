#pragma once
#include <QRect>

class QScreen;
class QWidget;

// Windows open wholly inside the screen they appear on: a frame saved on a larger screen, or centred
// on one smaller than the window, is moved (and if need be shrunk) into the screen's available area.
namespace ScreenFit {
// `frame` moved inside `area`, shrunk first where it is larger than the area but never below
// `minimum`; a frame that cannot fit starts at the area's top left corner.
QRect inside(QRect frame, const QRect& area, const QSize& minimum = {});
// The screen a frame lands on: the one holding most of it, else the one nearest to it, else the
// primary screen.
QScreen* screenFor(const QRect& frame);
// Gives a top-level window this geometry, fitted into the available area of the screen it lands on and
// never below the window's minimum size.
void place(QWidget* window, const QRect& frame);
// Centres a top-level window on a screen's available area (the primary screen when none is named).
void centre(QWidget* window, QScreen* screen = nullptr);
// Shows a secondary window in front with the focus, centred when it was not on screen (one already
// open stays where the user put it).
void bringUp(QWidget* window);
}
