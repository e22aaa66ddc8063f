#pragma once
#include <QImage>
#include <QRect>

struct _XImage;  // XImage, without Xlib's macros in every includer

// Reads a rectangle of the root window from the X server (the screen as shown, without the pointer).
namespace X11ScreenGrab {
// A null image when there is no display, the rectangle is off the root window or the pixel format
// is not one we read. Thread-safe: each calling thread keeps its own connection. Through shared memory
// kept between grabs where the server offers it (the image then is that memory: hold it no longer
// than needed), else through the socket.
QImage grab(const QRect& rect);
// Shared memory on (the default) or off, for every thread's next grab.
void useSharedMemory(bool on);
// Opens the calling thread's connection ahead of its first grab.
void connect();
// The pixels of an image the server sent, which the result takes over: 32-bit true colour without a
// copy (its top byte as premultiplied alpha when `alpha`), other layouts converted to RGB32.
QImage fromXImage(_XImage* x, bool alpha);
}
