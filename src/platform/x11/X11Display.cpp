#include "platform/MainThread.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/XErrorTrap.h"

namespace X11Display {
namespace {
struct Connection {
    Display* display = nullptr;
    Connection() {
        XErrorTrap::installHandlers();
        display = XOpenDisplay(nullptr);
        // A server gone ends the application through the GUI thread's own connection. Xlib's default
        // would call exit() from this thread, running the static destructors under the GUI thread's
        // feet; this connection just stays dead, its requests failing from then on.
        if (display) XSetIOErrorExitHandler(display, [](Display*, void*) {}, nullptr);
    }
    ~Connection() {
        if (display) XCloseDisplay(display);
    }
};
}  // namespace

Display* get() {
    assertMainThread();
    static Display* display = [] {
        XErrorTrap::installHandlers();
        return XOpenDisplay(nullptr);
    }();
    return display;
}

Display* ofThisThread() {
    thread_local Connection connection;
    return connection.display;
}

Display* forCaller() { return onMainThread() ? get() : ofThisThread(); }
}
