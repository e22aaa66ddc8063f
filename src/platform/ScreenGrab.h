#pragma once
#include <QFuture>
#include <QImage>
#include <QList>
#include <QRect>

#include <chrono>
#include <functional>

class QScreen;

// One picture of one screen at its full pixel size, as it looks without our own windows.
namespace ScreenGrab {

// Reads the screen's pixels; runs on a grab thread. A null image when it cannot.
using Source = std::function<QImage(const QRect& nativeRect)>;

inline constexpr std::chrono::milliseconds timeLimit{5000};

// Our windows named in `excluding` (window ids) that are on screen are taken off it for the grab and
// put back afterwards; windows not yet shown need nothing. Yields a null image when the grab fails or
// has not answered within the time limit. Call on the GUI thread.
QFuture<QImage> capture(QScreen* screen, const QList<quint64>& excluding);
QFuture<QImage> capture(QScreen* screen, const QList<quint64>& excluding, Source source,
                        std::chrono::milliseconds limit = timeLimit);

// The screen's area in the display's own pixels: its frame in points times its pixel ratio, each side
// rounded down.
QRect nativeRect(QScreen* screen);

// The X server's root window.
Source x11();
}
