#include "platform/MainThread.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/XErrorTrap.h"

namespace X11Display {
Display* get() {
    assertMainThread();
    static Display* display = [] {
        XErrorTrap::installHandlers();
        return XOpenDisplay(nullptr);
    }();
    return display;
}
}
