#pragma once
#include <QImage>
#include <QRect>

// Reads a rectangle of the root window from the X server (the screen as shown, without the pointer).
namespace X11ScreenGrab {
// A null image when there is no display, the rectangle is off the root window or the pixel format
// is not one we read. Thread-safe: each calling thread keeps its own connection.
QImage grab(const QRect& rect);
}
