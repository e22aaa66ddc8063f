#pragma once
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// Our own windows as the display server keeps them: the whole picture of a window even where others
// cover it, read back from the server. GUI thread only.
namespace WindowCapture {
// Has the server keep the window's full picture off screen from now on. Call before the window is
// first shown; holds for the life of the process. False when the server cannot.
bool redirect(quint64 window);

// A window of ours that the server lists as on screen: its client area on the screen, in pixels.
struct Shown {
    quint64 id = 0;
    QRect frame;
};
// Nothing when the window is not mapped or the server does not answer.
std::optional<Shown> find(quint64 window);

// The window's client area (no window-manager frame), alpha where its visual has it and outside its
// shape. A null image and `error` set when nothing came back.
QImage capture(quint64 window, QString* error);

// Waits until the server has handled everything the application's windows sent it, so a capture
// reads what was last painted.
void sync();

// The whole screen in pixels; empty without a display.
QSize screenSize();
}
