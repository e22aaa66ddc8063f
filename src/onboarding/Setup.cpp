/*
 * Measures permissions off the GUI thread and publishes the result. refresh() starts a run,
 * start() puts measure() on the probe thread, and land() comes back on the GUI thread to store the
 * flags, call the waiting callbacks and signal. Calls made during a run are gathered into one
 * further run. The ask methods act on one permission, and askPoint() and askAccessibility() then
 * measure again.
 */
#include "onboarding/Setup.h"

#include "base/L.h"
#include "base/Paths.h"
#include "base/Prefs.h"
#include "base/Toast.h"
#include "platform/FileManager.h"
#include "platform/MainThread.h"
#include "platform/Readiness.h"
#include "platform/WorkerPool.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QWidget>

namespace {
// One thread for every model's probes: they never overlap and never hold up the GUI thread.
QThreadPool& probeThread() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        return WorkerPool::track(p);
    }();
    return *pool;
}

QScreen* toastScreen() {
    if (QWidget* w = QApplication::activeWindow()) return w->screen();
    return QGuiApplication::primaryScreen();
}
}

// measure() calls its probes on the probe thread, and enableAccessibility runs there too, while
// openFolder and toast run on the caller's or the GUI thread. desktopFolder is used on both sides.
Setup::Probes Setup::Probes::desktop() {
    Probes p;
    p.accessibility = [] { return Readiness::accessibility(); };
    // The screenshot watcher's folder, until it names its own.
    p.desktopFolder = [] { return Paths::desktop(); };
    p.canList = [](const QString& folder) { return Readiness::canList(folder); };
    p.keysChosen = [] { return !Prefs::pointKeys().empty(); };
    p.x11Session = [] { return Readiness::x11Session(); };
    p.xinput2 = [] { return Readiness::xinput2(); };
    p.microphone = [] { return Readiness::microphone(); };
    p.enableAccessibility = [] { Readiness::enableAccessibility(); };
    p.openFolder = [](const QString& path) { FileManager::shared().open(path); };
    p.toast = [](const QString& text) { Toast::shared().show(text, toastScreen(), 2.4); };
    return p;
}

// Each check passes and the fixes do nothing; the empty folder passes because this canList ignores
// its argument.
Setup::Probes Setup::Probes::granted() {
    Probes p;
    p.accessibility = [] { return true; };
    p.desktopFolder = [] { return QString(); };
    p.canList = [](const QString&) { return true; };
    p.keysChosen = [] { return true; };
    p.x11Session = [] { return true; };
    p.xinput2 = [] { return true; };
    p.microphone = [] { return true; };
    p.enableAccessibility = [] {};
    p.openFolder = [](const QString&) {};
    p.toast = [](const QString&) {};
    return p;
}

Setup::Setup(QObject* parent) : Setup(Probes::desktop(), parent) {}

Setup::Setup(Probes probes, QObject* parent) : QObject(parent), probes_(std::move(probes)) {}

Setup::~Setup() = default;

bool Setup::allGood() const {
    return flags_.accessibility && flags_.desktop && flags_.thumbnailOff && flags_.pointReady;
}

Setup::Measured Setup::measure(const Probes& p) {
    Measured m;
    m.flags.accessibility = p.accessibility();
    m.flags.desktop = p.canList(p.desktopFolder());
    // Constant here, so it never holds allGood() back.
    m.flags.thumbnailOff = true;
    if (p.keysChosen()) {
        // Only the first failure is kept: a Wayland session without a microphone reports
        // `wayland`.
        if (!p.x11Session()) m.block = PointBlock::wayland;
        else if (!p.xinput2()) m.block = PointBlock::xinput;
        else if (!p.microphone()) m.block = PointBlock::microphone;
    }
    m.flags.pointReady = m.block == PointBlock::none;
    return m;
}

void Setup::refresh(std::function<void(const Measured&)> then) {
    assertMainThread();
    if (running_) {
        // The running measurement may have sampled before the change behind this call, so the
        // callback waits for the next run. Three calls now still cost one extra run.
        again_ = true;
        if (then) next_.push_back(std::move(then));
        return;
    }
    if (then) waiting_.push_back(std::move(then));
    start();
}

void Setup::start() {
    running_ = true;
    QPointer<Setup> self(this);
    // A copy, so the worker never touches the Setup, which may be destroyed meanwhile; `self` is
    // tested back on the GUI thread.
    const Probes probes = probes_;
    probeThread().start([self, probes] {
        const Measured m = measure(probes);
        QMetaObject::invokeMethod(qApp, [self, m] {
            if (self) self->land(m);
        }, Qt::QueuedConnection);
    });
}

void Setup::land(const Measured& measured) {
    running_ = false;
    publish(measured.flags);
    // Taken out first, because start() needs `waiting_` for the next run and a callback may call
    // refresh() itself.
    auto thens = std::move(waiting_);
    waiting_.clear();
    if (again_) {
        again_ = false;
        waiting_ = std::move(next_);
        next_.clear();
        start();
    }
    for (auto& then : thens) then(measured);
    emit refreshed();
}

void Setup::publish(const Flags& f) {
    // Set before the comparison, so a first result equal to the initial flags still counts as
    // measured.
    measured_ = true;
    if (f == flags_) return;
    flags_ = f;
    emit changed();
}

void Setup::askAccessibility() {
    QPointer<Setup> self(this);
    const auto enable = probes_.enableAccessibility;
    probeThread().start([self, enable] {
        if (enable) enable();
        // Posted after enabling, so the new measurement follows it; refresh() must run on the main
        // thread.
        QMetaObject::invokeMethod(qApp, [self] {
            if (self) self->refresh();
        }, Qt::QueuedConnection);
    });
}

void Setup::askDesktop() {
    if (probes_.openFolder) probes_.openFolder(nearestExisting(probes_.desktopFolder()));
}

void Setup::turnOffThumbnail() { refresh(); }

void Setup::askPoint() {
    QPointer<Setup> self(this);
    refresh([self](const Measured& m) {
        if (!self) return;
        if (const auto text = blockText(m.block); text && self->probes_.toast) self->probes_.toast(*text);
    });
}

std::optional<QString> Setup::blockText(PointBlock block) {
    switch (block) {
    case PointBlock::wayland: return L("当前是 Wayland 会话，截不了屏：请换成 X11 会话再用「圈来讲」。");
    case PointBlock::microphone: return L("没有找到麦克风：接上麦克风，或在系统声音设置里打开输入设备。");
    case PointBlock::xinput:
    case PointBlock::none: return std::nullopt;
    }
    return std::nullopt;
}

QString Setup::nearestExisting(const QString& folder) {
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString up = QFileInfo(path).path();
        // The root is its own parent, which ends the climb. With `Pictures` missing,
        // /home/u/Pictures/Screenshots gives /home/u.
        if (up == path) break;
        path = up;
    }
    return path;
}
