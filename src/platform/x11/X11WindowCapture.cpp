#include "platform/WindowCapture.h"
#include "platform/x11/X11ScreenGrab.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRegion>

// Xlib's macros after every Qt header.
#include "platform/x11/X11Display.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <X11/extensions/shape.h>

namespace WindowCapture {
namespace {

Window id(quint64 window) { return Window(window); }

// The window's bounding shape in its own pixels; empty when it has none of its own.
QRegion shape(Display* d, Window w, QSize size) {
    int count = 0, ordering = 0;
    XRectangle* rects = XShapeGetRectangles(d, w, ShapeBounding, &count, &ordering);
    QRegion region;
    for (int i = 0; i < count; ++i) region += QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    if (rects) XFree(rects);
    return region == QRegion(QRect(QPoint(0, 0), size)) ? QRegion() : region;
}

}  // namespace

bool redirect(quint64 window) {
    Display* d = X11Display::get();
    if (!d) return false;
    int event = 0, error = 0;
    if (!XCompositeQueryExtension(d, &event, &error)) return false;
    XErrorTrap trap;
    XCompositeRedirectWindow(d, id(window), CompositeRedirectAutomatic);
    return !trap.failed(d);
}

std::optional<Shown> find(quint64 window) {
    Display* d = X11Display::get();
    if (!d) return std::nullopt;
    XErrorTrap trap;
    XWindowAttributes a{};
    const bool known = XGetWindowAttributes(d, id(window), &a);
    int x = 0, y = 0;
    Window child = 0;
    if (known) XTranslateCoordinates(d, id(window), a.root, 0, 0, &x, &y, &child);
    if (trap.failed(d) || !known || a.map_state != IsViewable) return std::nullopt;
    return Shown{window, QRect(x, y, a.width, a.height)};
}

QImage capture(quint64 window, QString* error) {
    Display* d = X11Display::get();
    if (!d) {
        if (error) *error = QStringLiteral("no display");
        return {};
    }
    XErrorTrap trap;
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, id(window), &a) || trap.failed(d)) {
        if (error) *error = QStringLiteral("window %1 is gone").arg(window);
        return {};
    }
    XImage* x = XGetImage(d, id(window), 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (trap.failed(d) || !x) {
        if (x) XDestroyImage(x);
        if (error) *error = QStringLiteral("the server gave no picture of window %1 (X error %2)").arg(window).arg(trap.lastError());
        return {};
    }
    QImage image = X11ScreenGrab::fromXImage(x, a.depth == 32).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRegion outline = shape(d, id(window), image.size());
    if (!outline.isEmpty()) {
        QImage cut(image.size(), QImage::Format_ARGB32_Premultiplied);
        cut.fill(Qt::transparent);
        QPainter p(&cut);
        p.setClipRegion(outline);
        p.drawImage(0, 0, image);
        p.end();
        image = cut;
    }
    return image;
}

void sync() {
    // The toolkit paints over a connection of its own, not ours: the round trip goes over its one.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->display()) XSync(x11->display(), False);
}

QSize screenSize() {
    Display* d = X11Display::get();
    if (!d) return {};
    return QSize(DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)));
}

}  // namespace WindowCapture
