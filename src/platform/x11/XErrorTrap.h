#pragma once
#include <X11/Xlib.h>

// Catches the X protocol errors of the requests made on this thread while it lives:
//     XErrorTrap trap; XGrabKey(...); ... if (trap.failed(display)) ...
// Installs, once per process, an Xlib error handler that records trapped errors and logs the others
// instead of ending the process, as Xlib's default handler would.
class XErrorTrap {
public:
    // The process-wide handlers: protocol errors are trapped or logged; a broken connection is
    // logged and left to that display's own exit handler (XSetIOErrorExitHandler), whose default
    // still ends the process. Called by every backend before it opens a display.
    static void installHandlers();

    XErrorTrap();
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Flushes the requests made so far and tells whether any of them failed.
    bool failed(Display* display);
    int lastError() const { return error; }

private:
    friend int recordXError(Display*, XErrorEvent*);
    XErrorTrap* outer = nullptr;
    int error = 0;
    int count = 0;
};
