#include "app/AppDelegate.h"

#include "agent/AgentSocket.h"
#include "app/AccountWiring.h"
#include "app/AgentWiring.h"
#include "app/HookCheck.h"
#include "app/LiveDelegateHooks.h"
#include "app/HistoryWiring.h"
#include "app/ShotsWiring.h"
#include "app/StoredFolders.h"
#include "platform/MainThread.h"
#include "platform/WorkerPool.h"
#include "base/Prefs.h"
#include "app/Quit.h"
#include "app/UpdatesWiring.h"
#include "app/WindowWiring.h"
#include <QWidget>  // MainWindow.h needs it whole
#include "window/MainWindow.h"
#include "updates/AppUpdates.h"
#include "delivery/PasteTap.h"
#include "net/NetState.h"
#include "base/BrandFonts.h"
#include "base/Paths.h"
#include "base/PointLog.h"
#include "shots/ShotBar.h"
#include "shots/ShotLedger.h"
#include "shots/ShotStore.h"
#include "shots/Watcher.h"
#include "shots/PrivacyPreparation.h"
#include "onboarding/Setup.h"

#include <QGuiApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace {
AppDelegate* instance = nullptr;
}

AppDelegate::AppDelegate(DelegateHooks* hooks, QObject* parent)
    : QObject(parent),
      liveHooks_(hooks ? nullptr : std::make_unique<LiveDelegateHooks>(*this)),
      hooks_(hooks ? hooks : liveHooks_.get()),
      shots_(std::make_unique<ShotStore>()),
      watcher_(std::make_unique<Watcher>(ShotsWiring::watcher(),
                                         Watcher::Folders{ShotStore::folder(), Paths::desktop(), Paths::pictures()},
                                         &ShotLedger::shared())),
      point_(std::make_unique<CaptureService>()),
      setup_(std::make_unique<Setup>()) {
    ShotsWiring::install(*this);
    AccountWiring::install();
    UpdatesWiring::install();
    HistoryWiring::install();
    WindowWiring::install(*this);
    AgentWiring::install();
    HookCheck::report();
    instance = this;
}

AppDelegate::~AppDelegate() {
    if (instance == this) instance = nullptr;
    Quit::use(nullptr);
}

AppDelegate* AppDelegate::shared() { return instance; }

AppDelegate::FirstWindow AppDelegate::firstWindow(const Facts& f) {
    if (!f.signedIn && !f.offlineConfirmed) return FirstWindow::firstRun;
    if (!f.flowDone && !f.offlineConfirmed) return FirstWindow::firstRun;
    if (f.onboarded) return f.atLogin ? FirstWindow::nothing : FirstWindow::main;
    return FirstWindow::mainAfterPrompt;
}

void AppDelegate::willFinishLaunching(const QStringList& args) {
    assertMainThread();
    Appearances::apply(Prefs::appearance());  // before any window exists
    Prefs::migrateKeys();
    atLogin_ = args.mid(1).contains(QStringLiteral("--quiet"));
}

void AppDelegate::didFinishLaunching() {
    assertMainThread();
    // What the user can use at once comes first: the trigger key and the tray icon. Neither needs
    // the services below, which follow on the next turn of the event loop, while the tray docks
    // the icon.
    point_->start();  // the capture session: trigger key and its taps
    bar().start();
    QGuiApplication::sync();  // the tray's docking request leaves now
    QTimer::singleShot(0, this, &AppDelegate::startServices);
}

void AppDelegate::startServices() {
    assertMainThread();
    // Our worker threads start now and stay, so captures hours apart find the same threads and
    // descriptors. Qt's shared pool is left as Qt sizes it: with its threads held at start-up the
    // first capture read no focused text.
    WorkerPool::startKept();
    BrandFonts::registerSoon();
    StoredFolders::clearLeftovers();
    // In this order, each service as it becomes part of the application:
    UpdatesWiring::launch();  // launch analytics, the updater
    NetState::start();  // the network monitor and its retry timer
    shots_->start();
    watcher_->start();
    pasteTap_ = std::make_unique<PasteTap>();
    pasteTap_->start();
    agentSocket_ = AgentWiring::startSocket();
    shotBar_ = ShotsWiring::bar(*this, bar().icon());
    setup_->refresh();  // the permission refresh
    PrivacyPreparation::shared().start();  // the masking warm-up
    //  then task A (account refresh, network wait, sign-in
    //  gate) and the first-run window's finish action (open the main window on the home page).
    AccountWiring::launch();
    Quit::use(hooks_);

    // Task B: after the first network answer (at most about two seconds).
    [](QPointer<AppDelegate> self) -> QCoro::Task<void> {
        co_await NetState::waitForInitialPath();
        if (self) self->showInitialWindow();
    }(this);

    heartbeat_.setInterval(2000);
    heartbeat_.setTimerType(Qt::CoarseTimer);
    connect(&heartbeat_, &QTimer::timeout, this, &AppDelegate::beat);
    heartbeat_.start();
}

void AppDelegate::showInitialWindow() {
    assertMainThread();
    const Facts facts{hooks_->signedIn(), hooks_->offlineConfirmed(), Prefs::flowDone(), Prefs::onboarded(), atLogin_};
    switch (firstWindow(facts)) {
    case FirstWindow::firstRun:
        if (!Prefs::onboarded()) Prefs::setOnboarded(true);
        hooks_->showFirstRun();
        break;
    case FirstWindow::mainAfterPrompt:
        Prefs::setOnboarded(true);
        if (!hooks_->accessibilityTrusted()) hooks_->promptAccessibility();
        hooks_->showMain(std::nullopt);
        break;
    case FirstWindow::main:
        hooks_->showMain(std::nullopt);
        break;
    case FirstWindow::nothing:
        break;
    }
    // The last of the start-up work: from here on the application waits for the user.
    PointLog::write(QStringLiteral("启动完成"));
}

void AppDelegate::beat() {
    assertMainThread();
    ++tick_;
    if (pasteTap_ && !pasteTap_->enabled()) pasteTap_->start();  // a lost display connection or a refused grab
    point_->tick();  // keeps the cloud warm after recent captures, re-arms a lost trigger-key tap
    WindowWiring::beat();  // a visible main window keeps its setup state fresh
    if (shotBar_ && shotBar_->visible()) {  // the panel follows the clipboard and the icon
        shots_->syncWithClipboard();
        shotBar_->place();
    } else if (WindowWiring::window(*this).visible()) {
        shots_->syncWithClipboard();
    }
    if (tick_ % 30 == 0) PrivacyPreparation::shared().tick();  // the masking warm-up
    if (tick_ % 1800 == 0) shots_->sweep();  // hourly
}

void AppDelegate::handOver(const QStringList& args) {
    for (const QString& arg : args) {
        if (arg.startsWith(QLatin1String("dovrin://"))) {
            hooks_->callback(arg);
            return;
        }
    }
    open(std::nullopt);
}

void AppDelegate::requireLogin() {
    assertMainThread();
    // Close the screenshot panel and the account window, once they exist.
    if (shotBar_) shotBar_->close();
    hooks_->hideMain();
    hooks_->showFirstRun();
}

void AppDelegate::open(std::optional<QString> page) {
    assertMainThread();
    if (!hooks_->signedIn() && !hooks_->offlineConfirmed()) {
        requireLogin();
        return;
    }
    if (shotBar_) shotBar_->close();
    hooks_->showMain(std::move(page));
}

StatusItem& AppDelegate::bar() {
    if (!bar_) {
        bar_ = std::make_unique<StatusItem>();
        // A click drops the screenshot panel (or, signed out and online, brings the sign-in back).
        connect(bar_.get(), &StatusItem::opened, this, [this] {
            if (!hooks_->signedIn() && !hooks_->offlineConfirmed())
                requireLogin();
            else if (shotBar_)
                shotBar_->toggle();
        });
    }
    return *bar_;
}
