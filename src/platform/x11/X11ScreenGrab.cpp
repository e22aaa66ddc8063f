#include "platform/x11/X11ScreenGrab.h"

#include "platform/x11/X11Display.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace X11ScreenGrab {
namespace {

void destroyImage(void* image) { XDestroyImage(static_cast<XImage*>(image)); }

// The common 24/32-bit true-colour layout is QImage's RGB32 byte for byte: no copy.
bool isRgb32(const XImage* x) {
    return x->bits_per_pixel == 32 && x->byte_order == LSBFirst && x->red_mask == 0xff0000 &&
           x->green_mask == 0x00ff00 && x->blue_mask == 0x0000ff;
}

QImage convert(XImage* x) {
    QImage out(x->width, x->height, QImage::Format_RGB32);
    const auto channel = [](unsigned long pixel, unsigned long mask) -> int {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const unsigned long max = mask >> shift;
        return int(((pixel & mask) >> shift) * 255 / max);
    };
    for (int y = 0; y < x->height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int i = 0; i < x->width; ++i) {
            const unsigned long p = XGetPixel(x, i, y);
            row[i] = qRgb(channel(p, x->red_mask), channel(p, x->green_mask), channel(p, x->blue_mask));
        }
    }
    XDestroyImage(x);
    return out;
}

}  // namespace

void connect() { X11Display::ofThisThread(); }

QImage grab(const QRect& rect) {
    Display* display = X11Display::ofThisThread();
    if (!display || rect.isEmpty()) return {};
    XErrorTrap trap;
    XImage* x = XGetImage(display, DefaultRootWindow(display), rect.x(), rect.y(), unsigned(rect.width()),
                          unsigned(rect.height()), AllPlanes, ZPixmap);
    if (trap.failed(display) || !x) {
        if (x) XDestroyImage(x);
        return {};
    }
    return fromXImage(x, false);
}

QImage fromXImage(XImage* x, bool alpha) {
    if (!isRgb32(x)) return convert(x);
    return QImage(reinterpret_cast<uchar*>(x->data), x->width, x->height, x->bytes_per_line,
                  alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32, destroyImage, x);
}

}  // namespace X11ScreenGrab
