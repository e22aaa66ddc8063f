#pragma once
#include <QList>
#include <QPoint>

class QScreen;

// Which screen a message, panel or capture belongs on.
namespace Screens {
// The screen of the active window, else the primary screen ("the main screen").
QScreen* main();
// The screen under the pointer, else the primary screen.
QScreen* underPointer();
// The screen holding a global point, else the primary screen.
QScreen* at(QPoint global);
// Every screen in the order the display server lists them (the index is the display number).
QList<QScreen*> all();
// A screen's display number, or -1 when it is gone.
int index(const QScreen* screen);
}
