#include "updates/AppUpdates.h"

#include "base/L.h"
#include "base/Offscreen.h"
#include "base/Paths.h"
#include "base/Toast.h"
#include "net/CloudHosts.h"
#include "platform/MainThread.h"
#include "updates/BundleInfo.h"
#include "updates/NonModalUpdateDriver.h"
#include "base/UpdateSafety.h"
#include "updates/VersionHistoryWindow.h"

#include <QGuiApplication>
#include <QSysInfo>

namespace {
void toast(const QString& text) { Toast::shared().show(text, QGuiApplication::primaryScreen(), 2.4); }
}

AppUpdates& AppUpdates::shared() {
    static AppUpdates* updates = new AppUpdates;  // lives as long as the process
    return *updates;
}

AppUpdates::AppUpdates(QObject* parent) : QObject(parent) {
    qRegisterMetaType<UpdateRelaunch>();
    installTimer_.setInterval(500);
    connect(&installTimer_, &QTimer::timeout, this, &AppUpdates::installWhenIdle);
}

AppUpdates::~AppUpdates() = default;

void AppUpdates::start() {
    assertMainThread();
    if (Offscreen::active || engine_) return;
    const BundleInfo& info = BundleInfo::main();
    const QByteArray key = info.publicKey();
    const auto tree = InstallTree::running();
    const QUrl feed = UpdateFeed::address(hooks.webHost());
    if (!info.updates || key.isEmpty() || !tree || !feed.isValid() || !CloudHosts::safe(feed)) return;
    driver_ = std::make_unique<NonModalUpdateDriver>(this);
    UpdateEngine::Setup setup{*tree, feed, info.version, QSysInfo::buildCpuArchitecture(), key, Paths::privateTemp(),
                              [this] { hooks.relaunch(); }};
    engine_ = std::make_unique<UpdateEngine>(std::move(setup), driver_.get(), this);
    connect(engine_.get(), &UpdateEngine::canCheckChanged, this, &AppUpdates::setCanCheck);
    setCanCheck(engine_->canCheck());
    engine_->start();
}

void AppUpdates::checkForUpdates() {
    assertMainThread();
    if (!engine_) return toast(L("更新服务准备中，正式发布后可在这里检查新版。"));
    if (busy()) return toast(L("请先完成当前操作，再检查更新。"));
    engine_->checkForUpdates();
}

bool AppUpdates::busy() const {
    return !UpdateSafety::idle() || hooks.recorderVisible() || hooks.questionPending();
}

QString AppUpdates::checkRefusal() {
    if (busy() || hooks.firstRunVisible()) return L("请先完成当前操作，再检查更新。");
    return {};
}

void AppUpdates::installStarting() { installing_ = true; }

bool AppUpdates::holdRelaunch(UpdateRelaunch relaunch) {
    if (!busy()) {
        UpdateSafety::setRestarting(true);
        return false;
    }
    pending_ = std::move(relaunch);
    installTimer_.start();
    toast(L("更新已准备好，当前操作完成后安装并重启。"));
    return true;
}

void AppUpdates::installWhenIdle() {
    if (busy() || !pending_) return;
    UpdateSafety::setRestarting(true);
    const UpdateRelaunch relaunch = std::move(*pending_);
    pending_.reset();
    installTimer_.stop();
    relaunch.go();
}

void AppUpdates::attemptAborted(const QString&) { reset(); }

void AppUpdates::cycleFinished(bool, const QString&) { reset(); }

void AppUpdates::showVersionHistory() { VersionHistoryWindow::shared().show(); }

void AppUpdates::reset() {
    installing_ = false;
    UpdateSafety::setRestarting(false);
    pending_.reset();
    installTimer_.stop();
}

bool AppUpdates::prepareToTerminate() {
    if (!installing_) return true;
    if (busy()) {
        toast(L("请先完成当前操作，再检查更新。"));
        return false;
    }
    UpdateSafety::setRestarting(true);
    return true;
}

void AppUpdates::setCanCheck(bool on) {
    if (canCheck_ == on) return;
    canCheck_ = on;
    emit canCheckChanged(on);
}
