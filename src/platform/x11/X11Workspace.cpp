#include "platform/x11/X11Workspace.h"

#include "platform/x11/X11Display.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {
Atom atom(Display* d, const char* name) { return XInternAtom(d, name, False); }

// One property as raw bytes; empty when absent or of another type.
QByteArray property(Display* d, Window w, Atom name, Atom type, int* format = nullptr) {
    Atom actual = None;
    int fmt = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, name, 0, 1024, False, type, &actual, &fmt, &items, &after, &data) != Success ||
        !data)
        return {};
    QByteArray out;
    if (actual == type || type == AnyPropertyType) {
        const int unit = fmt == 32 ? int(sizeof(long)) : fmt / 8;
        out = QByteArray(reinterpret_cast<const char*>(data), int(items) * unit);
    }
    if (format) *format = fmt;
    XFree(data);
    return out;
}

Window windowProperty(Display* d, Window w, const char* name) {
    const QByteArray v = property(d, w, atom(d, name), XA_WINDOW);
    return v.size() >= int(sizeof(long)) ? Window(*reinterpret_cast<const long*>(v.constData())) : None;
}

bool hasClass(Display* d, Window w) {
    XClassHint hint{};
    if (!XGetClassHint(d, w, &hint)) return false;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return true;
}

// Without a window manager: the focus window, or the nearest ancestor below the root carrying
// WM_CLASS.
Window focusedTopLevel(Display* d) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    const Window root = DefaultRootWindow(d);
    for (Window w = focus; w != None && w != PointerRoot && w != root;) {
        if (hasClass(d, w)) return w;
        Window r = None, parent = None, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, w, &r, &parent, &children, &n)) break;
        if (children) XFree(children);
        w = parent;
    }
    return None;
}
}

std::optional<FrontWindow> X11Workspace::front() {
    Display* d = X11Display::forCaller();
    if (!d) return std::nullopt;
    XErrorTrap trap;  // the window may vanish between two requests
    const Window root = DefaultRootWindow(d);
    Window w = None;
    if (windowProperty(d, root, "_NET_SUPPORTING_WM_CHECK") != None) w = windowProperty(d, root, "_NET_ACTIVE_WINDOW");
    if (w == None) w = focusedTopLevel(d);
    if (w == None) return std::nullopt;

    FrontWindow out;
    out.window = w;
    const QByteArray pid = property(d, w, atom(d, "_NET_WM_PID"), XA_CARDINAL);
    if (pid.size() >= int(sizeof(long))) out.pid = qint32(*reinterpret_cast<const long*>(pid.constData()));
    XClassHint hint{};
    if (XGetClassHint(d, w, &hint)) {
        out.wmInstance = QString::fromLocal8Bit(hint.res_name);
        out.wmClass = QString::fromLocal8Bit(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    const QByteArray title = property(d, w, atom(d, "_NET_WM_NAME"), atom(d, "UTF8_STRING"));
    out.title = title.isEmpty() ? QString::fromLatin1(property(d, w, XA_WM_NAME, XA_STRING)) : QString::fromUtf8(title);
    if (trap.failed(d)) return std::nullopt;
    return out;
}
