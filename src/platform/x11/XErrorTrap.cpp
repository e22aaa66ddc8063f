#include "platform/x11/XErrorTrap.h"

#include <QtGlobal>
#include <mutex>

namespace {
thread_local XErrorTrap* active = nullptr;
}

int recordXError(Display* display, XErrorEvent* event) {
    if (active) {
        active->error = event->error_code;
        ++active->count;
        return 0;
    }
    char text[160] = {};
    XGetErrorText(display, event->error_code, text, sizeof text);
    qWarning("X error outside a trap: %s (request %d.%d)", text, event->request_code, event->minor_code);
    return 0;
}

namespace {
int logIOError(Display* display) {
    qWarning("X connection to %s broken", DisplayString(display));
    return 0;
}
}

void XErrorTrap::installHandlers() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        XSetErrorHandler(recordXError);
        XSetIOErrorHandler(logIOError);
    });
}

XErrorTrap::XErrorTrap() {
    installHandlers();
    outer = active;
    active = this;
}

XErrorTrap::~XErrorTrap() { active = outer; }

bool XErrorTrap::failed(Display* display) {
    XSync(display, False);
    return count > 0;
}
