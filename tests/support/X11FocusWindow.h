#pragma once
// A plain X window that takes the focus and records the key and button presses it receives, for live
// tests that must show what reached the focused application.
#include <QStringList>
#include <QTest>

#include <X11/Xlib.h>

class X11FocusWindow {
public:
    X11FocusWindow() {
        display = XOpenDisplay(nullptr);
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0xffffff);
        XSelectInput(display, window, KeyPressMask | ButtonPressMask | ExposureMask);
        XMapRaised(display, window);
        XSync(display, False);
        // The window manager maps it in its own time; focusing an unmapped window is refused.
        (void)QTest::qWaitFor([this] {
            XWindowAttributes attributes;
            return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
        }, 5000);
        // A window manager that is still starting may move the focus after us: insist until it stays.
        (void)QTest::qWaitFor([this] {
            XSetInputFocus(display, window, RevertToParent, CurrentTime);
            XSync(display, False);
            QTest::qWait(100);
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display, &focus, &revert);
            return focus == window;
        }, 5000);
        QTest::qWait(300);
    }
    ~X11FocusWindow() { XCloseDisplay(display); }
    X11FocusWindow(const X11FocusWindow&) = delete;
    X11FocusWindow& operator=(const X11FocusWindow&) = delete;

    // Keys (as keysym names) and buttons ("button N") received so far.
    QStringList received() {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == KeyPress) {
                const char* name = XKeysymToString(XLookupKeysym(&e.xkey, 0));
                got.append(name ? name : "?");
            } else if (e.type == ButtonPress) {
                got.append(QString("button %1").arg(e.xbutton.button));
            }
        }
        return got;
    }

    Display* display;
    Window window;
    QStringList got;
};
