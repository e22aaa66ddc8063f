/*
 * Joins one capture's canvas and HUD to the session. State comes in through the setters and is
 * passed to the canvas, the hint model or both; the user's requests go out through this object's
 * own callbacks. The widget is a child of a borrowed overlay window, taken in the constructor and
 * given back in the destructor, so showing and hiding act on that window and not on this widget.
 */
#include "capture/PointOverlay.h"

#include "platform/MainThread.h"
#include "capture/HintModel.h"
#include "capture/PassThroughHost.h"
#include "capture/PointCanvas.h"
#include "capture/PointHUD.h"
#include "capture/OutputLanguagePicker.h"
#include "capture/OverlayWindow.h"

#include <QScreen>

PointOverlay::PointOverlay(QScreen* screen)
    : QWidget(OverlayWindow::take(screen)), hint_(new HintModel(this)), canvas_(new PointCanvas(this)), host_(nullptr) {
    assertMainThread();
    setFocusPolicy(Qt::NoFocus);
    const QSize size = parentWidget()->size();
    setGeometry(0, 0, size.width(), size.height());
    canvas_->setGeometry(0, 0, size.width(), size.height());
    host_ = new PassThroughHost(hint_, canvas_);
    host_->hud()->setOutputLanguagePicker(new OutputLanguagePicker(hint_));
    wire();
    // Qualified because show(const QImage&) hides the base class's show().
    QWidget::show();  // with its window, which is hidden until the frame is in
}

PointOverlay::~PointOverlay() {
    // Runs while this widget is still the window's child; the base destructor detaches it
    // afterwards.
    if (auto* w = qobject_cast<OverlayWindow*>(parentWidget())) w->giveBack();
}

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

// The top-level window's id, not this child's; winId() creates the native window if there is none
// yet.
quint64 PointOverlay::windowId() const { return quint64(window()->winId()); }

void PointOverlay::show(const QImage& backdrop) {
    // Set before the window appears, so its first paint already has the frame.
    canvas_->setBackdrop(backdrop);
    orderFront();
}

void PointOverlay::prepare() {
    if (auto* w = qobject_cast<OverlayWindow*>(parentWidget())) w->prime();
}

void PointOverlay::orderFront() {
    window()->show();
    window()->raise();
}

void PointOverlay::orderOut() { window()->hide(); }

void PointOverlay::setMarks(const QList<Mark>& marks) { canvas_->setMarks(marks); }

// Both need it: the canvas for the gesture's form, the model for the HUD's switch.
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
    // An unknown code leaves the current language as it is.
    if (const auto l = Lang::fromRaw(lang)) hint_->setOutputLanguage(*l);
}

void PointOverlay::setOutputLanguages(const QStringList& langs, bool resolved) {
    QList<Lang> offered;
    for (const QString& raw : langs)
        if (const auto l = Lang::fromRaw(raw)) offered.append(*l);
    // Unknown codes have been dropped and the order kept; the list is passed on even when empty,
    // so `resolved` still arrives.
    hint_->updateOutputLanguageAvailability(offered, resolved);
}
