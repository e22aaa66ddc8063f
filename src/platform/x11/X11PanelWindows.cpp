/*
 * Asks the window manager to show a window on every desktop and leave it out of the taskbar and
 * pager. Each request is a client message sent to the root window, where window managers listen.
 * Without a display or window id nothing happens.
 */
#include "platform/PanelWindows.h"

#include "platform/x11/X11Display.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
void message(Display* display, Window window, const char* type, long a, long b = 0, long c = 0) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, type, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = a;
    e.xclient.data.l[1] = b;
    e.xclient.data.l[2] = c;
    e.xclient.data.l[3] = 1;  // from an application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}
}

namespace PanelWindows {
void everywhere(quint64 id) {
    Display* display = X11Display::get();
    if (!display || !id) return;
    XErrorTrap trap;
    const Window window = Window(id);
    // All 32 bits set means every desktop. It is a long because Xlib takes format 32 data as
    // longs, even where these have 64 bits.
    const long all = 0xFFFFFFFF;
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_DESKTOP", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&all), 1);
    message(display, window, "_NET_WM_DESKTOP", all);
    const long add = 1;
    message(display, window, "_NET_WM_STATE", add, long(XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False)),
            long(XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)));
    // A state message has room for two atoms, so the third needs its own.
    message(display, window, "_NET_WM_STATE", add, long(XInternAtom(display, "_NET_WM_STATE_STICKY", False)));
    XFlush(display);
    trap.failed(display);
}
}
