#include "capture/OverlayWindow.h"

#include "platform/MainThread.h"

#include <QBackingStore>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
QPointer<OverlayWindow> kept;

QRect frameOf(const QScreen* screen) { return screen ? screen->geometry() : QRect(0, 0, 1280, 800); }
}

OverlayWindow::OverlayWindow(QScreen* screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      ratio_(screen ? screen->devicePixelRatio() : 1.0) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Vorn Tide capture"));
}

bool OverlayWindow::fits(const QScreen* screen) const {
    return !busy_ && size() == frameOf(screen).size() && ratio_ == (screen ? screen->devicePixelRatio() : 1.0);
}

OverlayWindow* OverlayWindow::take(QScreen* screen) {
    assertMainThread();
    OverlayWindow* w = nullptr;
    if (kept && kept->fits(screen)) {
        w = kept;
    } else {
        if (kept && !kept->busy_) delete kept.data();  // the screen changed size or pixel ratio
        w = new OverlayWindow(screen);
        if (!kept) kept = w;
    }
    w->busy_ = true;
    if (screen) w->setScreen(screen);
    w->setGeometry(frameOf(screen));
    return w;
}

void OverlayWindow::giveBack() {
    hide();
    busy_ = false;
    if (kept != this) deleteLater();
}

// The window's drawing memory, as large as the screen, is handed out by the system page by page when
// first written: written here, a slice a turn so the key's events are not held up, the first paint
// does not wait for it. Once per window: a kept window's memory stays written.
void OverlayWindow::prime() {
    if (primed_) return;
    primed_ = true;
    create();
    QBackingStore* store = backingStore();
    if (!store) return;
    store->resize(size());
    unwritten_ = dynamic_cast<QImage*>(store->paintDevice());
    written_ = 0;
    QTimer::singleShot(0, this, &OverlayWindow::writeSlice);
}

void OverlayWindow::writeSlice() {
    // Once shown, the window paints it all itself.
    if (!unwritten_ || isVisible()) return;
    constexpr qsizetype slice = 512 * 1024, page = 4096;
    auto* bits = const_cast<uchar*>(unwritten_->constBits());
    const qsizetype end = std::min(unwritten_->sizeInBytes(), written_ + slice);
    for (; written_ < end; written_ += page) bits[written_] = 0;
    if (written_ < unwritten_->sizeInBytes()) QTimer::singleShot(0, this, &OverlayWindow::writeSlice);
}
