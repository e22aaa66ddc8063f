#include "capture/PointOverlay.h"

#include "platform/MainThread.h"
#include "capture/HintModel.h"
#include "capture/PassThroughHost.h"
#include "capture/PointCanvas.h"
#include "capture/PointHUD.h"
#include "capture/OutputLanguagePicker.h"

#include <QBackingStore>
#include <QScreen>
#include <QTimer>

#include <algorithm>

PointOverlay::PointOverlay(QScreen* screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      hint_(new HintModel(this)),
      canvas_(new PointCanvas(this)),
      host_(nullptr) {
    assertMainThread();
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Vorn Tide capture"));
    const QRect frame = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
    if (screen) setScreen(screen);
    setGeometry(frame);
    canvas_->setGeometry(0, 0, frame.width(), frame.height());
    host_ = new PassThroughHost(hint_, canvas_);
    host_->hud()->setOutputLanguagePicker(new OutputLanguagePicker(hint_));
    wire();
}

PointOverlay::~PointOverlay() = default;

void PointOverlay::wire() {
    // The session installs its callbacks on this object after construction: forward at call time.
    canvas_->onMark = [this](const QRectF& r, const QList<QPointF>& stroke) { onMark(r, stroke); };
    canvas_->onUndo = [this] { onUndo(); };
    canvas_->onRedo = [this] { onRedo(); };
    hint_->onShape = [this](MarkShape s) { onShape(s); };
    hint_->onUndo = [this] { onUndo(); };
    hint_->onRedo = [this] { onRedo(); };
    hint_->onClear = [this] { onClear(); };
    hint_->onOutputLanguage = [this](Lang lang) { onOutputLanguage(lang.rawValue()); };
}

quint64 PointOverlay::windowId() const { return quint64(const_cast<PointOverlay*>(this)->winId()); }

void PointOverlay::show(const QImage& backdrop) {
    canvas_->setBackdrop(backdrop);
    orderFront();
}

// The window's drawing memory, as large as the screen, is new for every panel, and the system hands
// out each page of it only when first written: written here while the trigger arms, the first
// paint at showing does not wait for that. A slice a turn, so the key's events are not held up.
void PointOverlay::prepare() {
    create();
    QBackingStore* store = backingStore();
    if (!store) return;
    store->resize(size());
    unwritten_ = dynamic_cast<QImage*>(store->paintDevice());
    written_ = 0;
    QTimer::singleShot(0, this, &PointOverlay::writeSlice);
}

void PointOverlay::writeSlice() {
    // Once shown, the window paints it all itself.
    if (!unwritten_ || isVisible()) return;
    constexpr qsizetype slice = 512 * 1024, page = 4096;
    auto* bits = const_cast<uchar*>(unwritten_->constBits());
    const qsizetype end = std::min(unwritten_->sizeInBytes(), written_ + slice);
    for (; written_ < end; written_ += page) bits[written_] = 0;
    if (written_ < unwritten_->sizeInBytes()) QTimer::singleShot(0, this, &PointOverlay::writeSlice);
}

void PointOverlay::orderFront() {
    QWidget::show();
    raise();
}

void PointOverlay::orderOut() { hide(); }

void PointOverlay::setMarks(const QList<Mark>& marks) { canvas_->setMarks(marks); }

void PointOverlay::setShape(MarkShape shape) {
    canvas_->setShape(shape);
    hint_->setShape(shape);
}

void PointOverlay::setCaption(const QString& caption) { hint_->setCaption(caption); }
void PointOverlay::setListening(bool on) { hint_->setListening(on); }
void PointOverlay::setHeard(const QString& text) { hint_->setHeard(text); }

void PointOverlay::setUndoRedo(bool canUndo, bool canRedo) {
    hint_->setCanUndo(canUndo);
    hint_->setCanRedo(canRedo);
}

void PointOverlay::pushLevel(float db) { hint_->push(db); }

void PointOverlay::setOutputLanguage(const QString& lang) {
    if (const auto l = Lang::fromRaw(lang)) hint_->setOutputLanguage(*l);
}

void PointOverlay::setOutputLanguages(const QStringList& langs, bool resolved) {
    QList<Lang> offered;
    for (const QString& raw : langs)
        if (const auto l = Lang::fromRaw(raw)) offered.append(*l);
    hint_->updateOutputLanguageAvailability(offered, resolved);
}
