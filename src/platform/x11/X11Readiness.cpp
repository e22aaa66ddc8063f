/*
 * Checks whether the X server offers XTest and XInput 2. Each check opens a connection of its own,
 * closed on return, and answers false without a display.
 */
#include "platform/x11/X11Readiness.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace {
using Connection = std::unique_ptr<Display, int (*)(Display*)>;

Connection open() { return Connection(XOpenDisplay(nullptr), &XCloseDisplay); }
}

namespace X11Readiness {
bool xtest() {
    Connection d = open();
    if (!d) return false;
    int event = 0, error = 0, major = 0, minor = 0;
    return XTestQueryExtension(d.get(), &event, &error, &major, &minor);
}

bool xinput2() {
    Connection d = open();
    if (!d) return false;
    int opcode = 0, event = 0, error = 0;
    if (!XQueryExtension(d.get(), "XInputExtension", &opcode, &event, &error)) return false;
    // The call replaces these with the version the server supports.
    int major = 2, minor = 0;
    return XIQueryVersion(d.get(), &major, &minor) == Success && major >= 2;
}
}
