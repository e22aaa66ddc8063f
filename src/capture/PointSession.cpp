/*
 * Runs one capture at a time on the GUI thread, from key down to key up. begin() passes its
 * checks, resets the per-capture state, opens the cloud stream and the recorder, then wires the
 * overlay and the frozen frame; finish() moves that state into a Release which a coroutine
 * delivers, and cancel() drops it. The stream callbacks queued here compare session_ with the
 * number they were made under, so late results do not reach a newer capture. arm() can grab the
 * frame and build the panel before begin(), which uses them only for the same screen.
 */
#include "capture/PointSession.h"

#include "capture/Settled.h"
#include "base/FutureOn.h"
#include "platform/MainThread.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMetaObject>
#include <QtConcurrent>

namespace {
// The frozen frame through masking: a null image when the grab or the masking failed, and then
// `maskingFailed` says whether it was the masking.
QCoro::Task<QImage> maskedFrame(std::shared_ptr<const SessionPorts> ports, QFuture<QImage> capture,
                                std::shared_ptr<bool> maskingFailed) {
    const QImage image = co_await settledOr(capture, QImage());
    // This exit leaves *maskingFailed as it was, so a failed grab is not taken for a failed
    // masking.
    if (image.isNull()) co_return QImage();
    // An empty optional means masking failed, whether mask() gave it or settledOr() fell back to
    // it. The result is then a null image, never the unmasked one.
    const std::optional<QImage> masked = co_await settledOr(ports->figure->mask(image), std::optional<QImage>());
    *maskingFailed = !masked;
    co_return masked.value_or(QImage());
}

constexpr double toastSeconds = 2.4;
constexpr double warmWindow = 1800;
constexpr double warmEvery = 50;
const QString sep = QStringLiteral(" · ");

double secondsSince(const QDateTime& t) { return t.msecsTo(QDateTime::currentDateTime()) / 1000.0; }

QScreen* screenUnderPointer() {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Runs `f` on the GUI thread of `self` while it lives.
template <typename F>
void onMain(QObject* self, F f) {
    // Queued even when the caller is already on the GUI thread. The stream callbacks pass qApp
    // here, so it is their own QPointer check that covers a session destroyed before f runs.
    QMetaObject::invokeMethod(self, std::move(f), Qt::QueuedConnection);
}
}

// lastWarm_ starts at the epoch so that the warmEvery test in keepWarm() passes the first time.
// destination_ reads through ports_, which is declared earlier in the class and so is set first;
// the parameter has been moved from by then.
PointSession::PointSession(std::shared_ptr<const SessionPorts> ports, QObject* parent)
    : QObject(parent), ports_(std::move(ports)), destination_(ports_->delivery->destination()),
      lastWarm_(QDateTime::fromMSecsSinceEpoch(0)), pressedAt_(QDateTime::currentDateTime()) {
    outputLanguage_ = defaultOutputLanguage_ = ports_->gates->currentLanguage();
}

PointSession::~PointSession() {
    // finish() hands the id to the Release and clears it here, so this removes only the item of a
    // capture still held, not one being delivered.
    if (updateWork_) ports_->gates->removeWork(*updateWork_);
    if (cloud_) cloud_->cancel();
}

void PointSession::start() {
    assertMainThread();
    ports_->gates->keyStart();
}

// Warms only within 1800 s of the last accepted key down and at most every 50 s. Last use 600 s
// ago and last warming 60 s ago warms; a last warming 40 s ago does not. Before the first capture
// lastUsed_ is empty and nothing happens.
void PointSession::keepWarm() {
    if (ports_->cloud->offlineConfirmed()) return;
    if (!lastUsed_ || secondsSince(*lastUsed_) >= warmWindow) return;
    if (secondsSince(lastWarm_) < warmEvery) return;
    lastWarm_ = QDateTime::currentDateTime();
    ports_->cloud->warm();
}

QString PointSession::hint(const Translate& L, bool listening, MarkShape shape, const KeyCaption& key) {
    const QString keyText = (key.canToggle ? L("再按 %@ 贴出") : L("松开 %@ 贴出")).replace(QStringLiteral("%@"), key.label);
    const QString shapeText = shape == MarkShape::freehand ? L("按住鼠标画圈") : L("拖动框选");
    const QString prefix = listening ? QString() : L("麦克风没开") + sep;
    return prefix + QStringList{shapeText, L("单击打点"), L("右键撤销"), keyText, L("Esc 取消")}.join(sep);
}

QString PointSession::caption(bool offline, MarkShape shape) const {
    GatePort& gates = *ports_->gates;
    const QString notice = offline ? gates.L("网络或服务不可用，可截图；语音暂不可用") + sep : QString();
    const Translate L = [&gates](const QString& source) { return gates.L(source); };
    // Offline counts as listening, so the notice about the microphone does not join the one about
    // the network.
    return notice + hint(L, offline || recording_, shape, KeyCaption{gates.keyLabel(), gates.keyCanToggle()});
}

bool PointSession::askMic() {
    switch (ports_->recorder->micStatus()) {
    case RecorderPort::Mic::authorized: return true;
    case RecorderPort::Mic::denied: return false;
    // The answer is not awaited: this capture goes on without sound, and a permission given now
    // can serve a later one.
    case RecorderPort::Mic::undetermined: ports_->recorder->requestMic(); return false;
    }
    return false;
}

QSizeF PointSession::points() const { return screen_ ? QSizeF(screen_->geometry().size()) : QSizeF(); }
double PointSession::pxPerPt() const { return screen_ ? screen_->devicePixelRatio() : 1.0; }

void PointSession::arm() {
    assertMainThread();
    ahead_.reset();
    QScreen* screen = screenUnderPointer();
    // Our own window on screen would have to be taken off it for the grab: not for a key that may
    // only be tapped.
    if (!screen || ports_->figure->ownWindowsShown()) return;
    ahead_ = Ahead{screen, ports_->figure->grabScreen(screen, ports_->figure->ownWindows()),
                   ports_->figure->makeOverlay(screen)};
    // Without a panel the frame is still worth keeping: wireOverlay() then makes its own panel and
    // frozenFrame() takes the frame.
    if (ahead_->panel) ahead_->panel->prepare();
}

void PointSession::disarm() { ahead_.reset(); }

void PointSession::begin() {
    assertMainThread();
    const SessionPorts& p = *ports_;
    if (p.gates->readAloudDown()) return disarm();
    if (p.gates->restarting()) return p.gates->keyCancel();
    const bool offline = p.cloud->offlineConfirmed();
    if (!mayCapture(offline, p.gates->signedIn())) {
        p.gates->keyCancel();
        return p.gates->accountGate();
    }
    if (!p.gates->screenAllowed()) {
        p.gates->toast(p.gates->L("当前是 Wayland 会话，截不了屏：请换成 X11 会话再用「圈来讲」。"),
                QGuiApplication::primaryScreen(), toastSeconds);
        return p.gates->keyCancel();
    }
    if (!offline) p.cloud->warm();
    lastUsed_ = lastWarm_ = QDateTime::currentDateTime();
    QScreen* screen = screenUnderPointer();
    if (!screen) return disarm();
    if (p.gates->restarting()) return p.gates->keyCancel();

    updateWork_ = QUuid::createUuid();
    p.gates->addWork(*updateWork_);
    screen_ = screen;
    marks_.clear();
    redoMarks_.clear();
    outputLanguage_ = defaultOutputLanguage_ = p.gates->currentLanguage();
    drawn_.reset();
    markText_.clear();
    ++session_;
    offline_ = offline;

    // Read before numberFigure(), which passes place_->app on to nextFigure().
    place_ = p.delivery->whereabouts();
    destination_ = p.delivery->destination();
    questionID_ = p.delivery->pendingQuestion();
    numberFigure();

    cloud_.reset();
    cloudSkip_.reset();
    const QUuid operation = QUuid::createUuid();
    if (offline) cloudSkip_ = QStringLiteral("断网");
    else if (p.cloud->tokenRefused() || !p.cloud->canOpenStream()) cloudSkip_ = QStringLiteral("没令牌");
    else cloud_ = p.cloud->openStream(place_, outputLanguage_, operation);

    // Zero point of the preview time, taken after the stream was opened: first text 840 ms later
    // sets previewAt_ to 0.84.
    pressedAt_ = QDateTime::currentDateTime();
    previewAt_.reset();
    previewing_ = false;
    if (cloud_) wireStream(offline);

    recording_ = false;
    if (!offline && askMic()) {
        const qint64 gen = session_;
        QPointer<PointSession> self(this);
        // Weak, so the recorder's callback does not keep a stream alive that the session and its
        // Release have let go; chunks are then dropped.
        std::weak_ptr<CaptureStream> stream = cloud_;
        recording_ = p.recorder->start(
            [self, gen](const QString& text) {
                if (!self || self->session_ != gen || !self->overlay_ || text.isEmpty()) return;
                if (!self->previewAt_) self->previewAt_ = self->pressedAt_.msecsTo(QDateTime::currentDateTime()) / 1000.0;
                // From now on onPartial drops the stream's text, so the two sources do not
                // overwrite each other in the overlay.
                self->previewing_ = true;
                self->overlay_->setHeard(text);
            },
            [self](float db) {
                if (self && self->overlay_) self->overlay_->pushLevel(db);
            },
            [stream](const QByteArray& chunk) {
                if (auto s = stream.lock()) s->audio(chunk);
            });
    }
    // A stream without a recording would get no audio. It goes before wireOverlay(), which offers
    // output languages only while there is a stream.
    if (cloud_ && !recording_) {
        cloud_->cancel();
        cloud_.reset();
    }
    wireOverlay(offline);
}

void PointSession::wireStream(bool) {
    const qint64 gen = session_;
    QPointer<PointSession> self(this);
    cloud_->onRecordingStopped = [self, gen](bool limit) {
        onMain(qApp, [self, gen, limit] {
            // recording_ turns false in handOver() and cancel(), so a stop still queued at that
            // point does not end the key again.
            if (!self || self->session_ != gen || !self->recording_) return;
            self->ports_->gates->keyEndForLimit();
            if (limit) self->ports_->gates->toast(self->ports_->gates->L("本次录音已到限，正在整理；可再次按键继续。"), self->screen_, toastSeconds);
        });
    };
    cloud_->onLimitWarning = [self, gen] {
        onMain(qApp, [self, gen] {
            if (!self || self->session_ != gen || !self->recording_) return;
            self->ports_->gates->toast(self->ports_->gates->L("本次录音即将到限，结束后可再次按键继续。"), self->screen_, toastSeconds);
        });
    };
    cloud_->onPartial = [self, gen](const QString& text) {
        onMain(qApp, [self, gen, text] {
            if (!self || self->session_ != gen || self->previewing_ || !self->overlay_) return;
            // Trims spaces and tabs only; line breaks stay, so "\t hi\n" becomes "hi\n".
            QString t = text;
            while (!t.isEmpty() && (t.front() == ' ' || t.front() == '\t')) t.remove(0, 1);
            while (!t.isEmpty() && (t.back() == ' ' || t.back() == '\t')) t.chop(1);
            self->overlay_->setHeard(t);
        });
    };
}

void PointSession::wireOverlay(bool offline) {
    const SessionPorts& p = *ports_;
    // Taking the panel leaves ahead_ set, since frozenFrame() still needs its frame. A panel made
    // for another screen is not used and is destroyed when frozenFrame() empties ahead_.
    std::unique_ptr<CaptureOverlay> panel = ahead_ && ahead_->screen == screen_ && ahead_->panel
                                                ? std::move(ahead_->panel)
                                                : p.figure->makeOverlay(screen_);
    if (!panel) return disarm();
    const MarkShape shape = p.figure->shape();
    panel->setListening(recording_);
    panel->setCaption(caption(offline, shape));
    panel->setShape(shape);
    QPointer<PointSession> self(this);
    CaptureOverlay* raw = panel.get();
    panel->onShape = [self, raw, offline](MarkShape s) {
        // raw may point to a destroyed panel by now, so it is compared before it is used; finish()
        // and cancel() leave overlay_ null.
        if (!self || self->overlay_.get() != raw) return;
        self->ports_->figure->setShape(s);
        raw->setShape(s);
        raw->setCaption(self->caption(offline, s));
    };
    panel->onMark = [self](const QRectF& r, const QList<QPointF>& stroke) {
        if (self) self->addMark(r, stroke);
    };
    panel->onUndo = [self] {
        if (self) self->undoMark();
    };
    panel->onRedo = [self] {
        if (self) self->redoMark();
    };
    panel->onClear = [self] {
        if (self) self->clearMarks();
    };
    panel->setUndoRedo(!marks_.isEmpty(), !redoMarks_.isEmpty());
    // Must come before the frame is shown, because the callback in showFrame() gives up unless
    // overlay_ is this panel. raw stays valid, as the move changes the owner and not the object.
    overlay_ = std::move(panel);
    wireOutputLanguage(raw);

    // The frozen frame: the unmasked image goes on screen; the (masked) one feeds figure and marks.
    QFuture<QImage> capture = frozenFrame(raw);
    if (p.figure->redactSecrets()) {
        // A new flag for each capture: a masking still running for an earlier one writes to its
        // own.
        maskingFailed_ = std::make_shared<bool>(false);
        grab_ = TaskFuture::of(maskedFrame(ports_, capture, maskingFailed_));
    } else {
        grab_ = capture;
    }
    showFrame(capture, raw);
}

// The output-language picker of the HUD: offered by the stream while it takes the recording.
void PointSession::wireOutputLanguage(CaptureOverlay* panel) {
    panel->setOutputLanguage(outputLanguage_);
    if (cloud_ && recording_) {
        const OutputLanguages offer = cloud_->outputLanguageAvailability();
        panel->setOutputLanguages(offer.languages, offer.resolved);
    }
    QPointer<PointSession> self(this);
    panel->onOutputLanguage = [self, panel](const QString& lang) {
        if (!self || self->overlay_.get() != panel || !self->cloud_) return;
        // Refused: the picker shows again the language the text will come back in.
        if (!self->cloud_->setOutputLanguage(lang)) return panel->setOutputLanguage(self->outputLanguage_);
        // Stored before marksChanged(), because renderLater() copies outputLanguage_ into the new
        // render of the figure.
        self->outputLanguage_ = lang;
        panel->setOutputLanguage(lang);
        self->marksChanged();
    };
    if (!cloud_) return;
    const qint64 gen = session_;
    // Weak because the stream holds this callback: a shared pointer to itself would keep it alive
    // for good.
    std::weak_ptr<CaptureStream> stream = cloud_;
    cloud_->setOnOutputLanguages([self, gen, panel, stream](const QStringList&) {
        onMain(qApp, [self, gen, panel, stream] {
            const auto s = stream.lock();
            if (!self || !s || self->session_ != gen || self->overlay_.get() != panel) return;
            if (self->cloud_ != s || !self->recording_) return;
            const OutputLanguages offer = s->outputLanguageAvailability();
            panel->setOutputLanguages(offer.languages, offer.resolved);
        });
    });
}

// The frame grabbed while the trigger armed, when it is of this screen; else one grabbed now.
QFuture<QImage> PointSession::frozenFrame(CaptureOverlay* panel) {
    // Emptied whether or not the screen matches, so an old frame cannot serve a later capture.
    std::optional<Ahead> ahead = std::exchange(ahead_, std::nullopt);
    if (ahead && ahead->screen == screen_) return ahead->frame;
    const QList<quint64> excluding = QList<quint64>{panel->windowId()} + ports_->figure->ownWindows();
    return ports_->figure->grabScreen(screen_, excluding);
}

void PointSession::showFrame(QFuture<QImage> capture, CaptureOverlay* panel) {
    QPointer<PointSession> self(this);
    FutureOn::then(this, capture, [self, panel](QImage image) {
        if (!self || self->overlay_.get() != panel) return;
        if (!image.isNull()) return panel->show(image);
        // Copied before keyCancel(), which may lead to cancel() or even the end of the session;
        // hence also the second test of self.
        QPointer<QScreen> screen = self->screen_;
        self->ports_->gates->keyCancel();
        if (self) self->ports_->gates->toast(self->ports_->gates->L("没能截取当前画面，请再试一次"), screen, toastSeconds);
    });
}

void PointSession::finish() {
    assertMainThread();
    if (ports_->gates->readAloudUp()) return;
    if (!overlay_ || !screen_) return;
    const QDateTime releasedAt = QDateTime::currentDateTime();
    overlay_->orderOut();
    overlay_.reset();
    // Counted before the call, because a QCoro task runs at once up to its first suspension and
    // might otherwise lower the count before it was raised.
    ++releasesRunning_;
    release(ports_, handOver(releasedAt), QPointer<PointSession>(this));
}

// The snapshot the release task works from; the session is idle afterwards.
Release PointSession::handOver(const QDateTime& releasedAt) {
    Release r;
    r.releasedAt = releasedAt;
    r.marks = marks_;
    // Worked out now, since boxes() reads markText_, which the next begin() clears.
    r.payload = boxes(marks_, points(), pxPerPt());
    r.screen = screen_;
    r.place = place_;
    r.grab = grab_;
    r.maskingFailed = maskingFailed_;
    r.drawn = drawn_;
    r.figure = figure_;
    r.breakLine = breakLine_;
    r.stream = cloud_;
    r.skip = cloudSkip_;
    r.outputLanguage = outputLanguage_;
    r.translationRequested = outputLanguage_ != defaultOutputLanguage_;
    outputLanguage_ = ports_->gates->currentLanguage();
    cloud_.reset();
    drawn_.reset();
    if (recording_) r.take = ports_->recorder->stop();
    r.previewNote = previewAt_ ? QString::asprintf("预览首字 %.2f 秒", *previewAt_) : QStringLiteral("预览 无(没出字)");
    recording_ = false;
    grab_.reset();
    maskingFailed_.reset();
    r.destination = destination_;
    r.question = questionID_;
    r.work = updateWork_;
    // The Release owns the work item from here; an id left behind would let cancel() or the
    // destructor remove it during delivery.
    updateWork_.reset();
    return r;
}

QCoro::Task<> PointSession::release(std::shared_ptr<const SessionPorts> ports, Release r, QPointer<PointSession> self) {
    co_await CaptureRelease::run(std::move(ports), std::move(r), noteFigure(self));
    if (!self) co_return;
    --self->releasesRunning_;
    emit self->released();
}

std::function<void(const PointSession::LastFigure&)> PointSession::noteFigure(QPointer<PointSession> self) {
    return [self](const LastFigure& figure) {
        if (self) self->lastFigure_ = figure;
    };
}

void PointSession::cancel() {
    assertMainThread();
    ports_->gates->readAloudCancel();
    if (updateWork_) ports_->gates->removeWork(*updateWork_);
    updateWork_.reset();
    if (cloud_) cloud_->cancel();
    cloud_.reset();
    if (overlay_) overlay_->orderOut();
    overlay_.reset();
    grab_.reset();  // the grab finishes by itself; nobody reads it any more
    maskingFailed_.reset();
    ahead_.reset();
    if (recording_) ports_->recorder->discard();
    recording_ = false;
    // session_ stays the same, so it is the missing mark that makes late text from addMark() give
    // up.
    marks_.clear();
    drawn_.reset();
}
