#include "platform/x11/X11ScreenGrab.h"

#include "platform/x11/X11Display.h"
#include "platform/x11/XErrorTrap.h"

#include <QtGlobal>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace X11ScreenGrab {
namespace {

void destroyImage(void* image) { XDestroyImage(static_cast<XImage*>(image)); }

// The common 24/32-bit true-colour layout is QImage's RGB32 byte for byte: no copy.
bool isRgb32(const XImage* x) {
    return x->bits_per_pixel == 32 && x->byte_order == LSBFirst && x->red_mask == 0xff0000 &&
           x->green_mask == 0x00ff00 && x->blue_mask == 0x0000ff;
}

QImage convert(const XImage* x) {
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
            const unsigned long p = XGetPixel(const_cast<XImage*>(x), i, y);
            row[i] = qRgb(channel(p, x->red_mask), channel(p, x->green_mask), channel(p, x->blue_mask));
        }
    }
    return out;
}

// Shared memory the server writes a whole grab into, kept for the next grab: no 8 MB through the
// socket, no new pages to fault in. The picture made of it is the segment itself, so a segment is
// written again only once every picture of it is gone (a capture still being delivered keeps its
// frame while the next one grabs into a second segment).
struct Segment {
    XShmSegmentInfo info{};
    XImage* image = nullptr;
    std::atomic<bool> held{false};

    ~Segment() {
        if (image) {
            image->data = nullptr;  // the segment's, not Xlib's to free
            XDestroyImage(image);
        }
        if (info.shmaddr) shmdt(info.shmaddr);
    }
    QSize size() const { return QSize(image->width, image->height); }
};

// The segments of one thread's connection: the server attaches each to that connection.
struct Segments {
    bool checked = false;
    bool usable = false;
    std::vector<std::shared_ptr<Segment>> kept;
};
thread_local Segments segments;
std::atomic<bool> shmAllowed{true};

// The frames of two captures still being delivered and the next grab's.
constexpr size_t keptAtMost = 3;

std::shared_ptr<Segment> makeSegment(Display* display, QSize size) {
    auto s = std::make_shared<Segment>();
    Visual* visual = DefaultVisual(display, DefaultScreen(display));
    const int depth = DefaultDepth(display, DefaultScreen(display));
    s->image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &s->info, unsigned(size.width()),
                               unsigned(size.height()));
    if (!s->image) return nullptr;
    const size_t bytes = size_t(s->image->bytes_per_line) * size_t(size.height());
    // Private to us (and the server we attach it to); removed at once, so it goes with the last of us.
    s->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s->info.shmid < 0) return nullptr;
    void* at = shmat(s->info.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        shmctl(s->info.shmid, IPC_RMID, nullptr);
        return nullptr;
    }
    s->info.shmaddr = s->image->data = static_cast<char*>(at);
    s->info.readOnly = False;
    XErrorTrap trap;
    const bool attached = XShmAttach(display, &s->info) && !trap.failed(display);
    shmctl(s->info.shmid, IPC_RMID, nullptr);
    return attached ? s : nullptr;
}

void detach(Display* display, const std::shared_ptr<Segment>& s) {
    XErrorTrap trap;
    XShmDetach(display, &s->info);
    trap.failed(display);
}

// A free segment of this size, made when there is none; null when shared memory does not work here
// or every kept segment still holds a picture.
std::shared_ptr<Segment> freeSegment(Display* display, QSize size) {
    Segments& mine = segments;
    if (!mine.checked) {
        mine.checked = true;
        mine.usable = XShmQueryExtension(display);
    }
    if (!mine.usable || !shmAllowed) return nullptr;
    for (const auto& s : mine.kept)
        if (!s->held && s->size() == size) return s;
    // Room for one more: a free one of another size goes (the screen changed size).
    if (mine.kept.size() >= keptAtMost) {
        auto it = std::find_if(mine.kept.begin(), mine.kept.end(), [](const auto& s) { return !s->held; });
        if (it == mine.kept.end()) return nullptr;
        detach(display, *it);
        mine.kept.erase(it);
    }
    auto made = makeSegment(display, size);
    if (!made) {
        mine.usable = false;  // a remote server, or no room: the socket from now on
        return nullptr;
    }
    mine.kept.push_back(made);
    return made;
}

void letGo(void* holder) {
    auto* s = static_cast<std::shared_ptr<Segment>*>(holder);
    (*s)->held = false;
    delete s;
}

QImage viaShm(Display* display, const QRect& rect) {
    const std::shared_ptr<Segment> s = freeSegment(display, rect.size());
    if (!s) return {};
    XErrorTrap trap;
    const bool got = XShmGetImage(display, DefaultRootWindow(display), s->image, rect.x(), rect.y(), AllPlanes);
    if (!got || trap.failed(display)) return {};
    if (!isRgb32(s->image)) return convert(s->image);
    s->held = true;
    return QImage(reinterpret_cast<uchar*>(s->image->data), rect.width(), rect.height(), s->image->bytes_per_line,
                  QImage::Format_RGB32, letGo, new std::shared_ptr<Segment>(s));
}

QImage viaSocket(Display* display, const QRect& rect) {
    XErrorTrap trap;
    XImage* x = XGetImage(display, DefaultRootWindow(display), rect.x(), rect.y(), unsigned(rect.width()),
                          unsigned(rect.height()), AllPlanes, ZPixmap);
    if (trap.failed(display) || !x) {
        if (x) XDestroyImage(x);
        return {};
    }
    return fromXImage(x, false);
}

}  // namespace

void connect() { X11Display::ofThisThread(); }

QImage grab(const QRect& rect) {
    Display* display = X11Display::ofThisThread();
    if (!display || rect.isEmpty()) return {};
    const QImage image = viaShm(display, rect);
    return image.isNull() ? viaSocket(display, rect) : image;
}

void useSharedMemory(bool on) { shmAllowed = on; }

QImage fromXImage(XImage* x, bool alpha) {
    if (!isRgb32(x)) {
        QImage out = convert(x);
        XDestroyImage(x);
        return out;
    }
    return QImage(reinterpret_cast<uchar*>(x->data), x->width, x->height, x->bytes_per_line,
                  alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32, destroyImage, x);
}

}  // namespace X11ScreenGrab
