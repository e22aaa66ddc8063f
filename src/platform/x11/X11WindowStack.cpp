#include "platform/WindowStack.h"

#include "platform/x11/X11Display.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>

namespace WindowStack {

namespace {

// The root's child that holds `window`: the window itself, or the frame a window manager put around it.
Window topLevel(Display* display, Window window) {
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root || parent == 0) return window;
        window = parent;
    }
}

}  // namespace

bool above(quint64 upper, quint64 lower) {
    Display* display = X11Display::get();
    if (!display) return false;
    XErrorTrap trap;  // a window that went away meanwhile is an answer, not a crash
    const Window top = topLevel(display, upper), bottom = topLevel(display, lower);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!top || !bottom || !XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return false;
    int topAt = -1, bottomAt = -1;  // children come bottom first
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == top) topAt = int(i);
        if (children[i] == bottom) bottomAt = int(i);
    }
    if (children) XFree(children);
    if (trap.failed(display)) return false;
    return topAt >= 0 && bottomAt >= 0 && topAt > bottomAt;
}

}  // namespace WindowStack
