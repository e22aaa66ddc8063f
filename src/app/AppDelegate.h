#pragma once
#include "app/StatusItem.h"
#include "app/CaptureService.h"
#include "app/DelegateHooks.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class AgentSocket;
class PasteTap;
class ShotBar;
class ShotStore;
class Watcher;
class Setup;

// The tray application's owner: creates the long-lived services, starts them in a fixed order once
// the event loop runs, decides the first window and keeps a 2-second heartbeat. One per process, on
// the GUI thread; other parts reach it through shared().
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // What decides the first window, and the answer.
    struct Facts {
        bool signedIn = false;
        bool offlineConfirmed = false;
        bool flowDone = false;
        bool onboarded = false;
        bool atLogin = false;
    };
    enum class FirstWindow {
        firstRun,          // the first-run window
        mainAfterPrompt,   // the very first launch: ask for accessibility once, then the main window
        main,              // the main window
        nothing,           // started at login: stay in the tray
    };
    static FirstWindow firstWindow(const Facts& facts);

    // Without hooks the delegate uses the live ones; a test passes its own, which must outlive it.
    explicit AppDelegate(DelegateHooks* hooks = nullptr, QObject* parent = nullptr);
    ~AppDelegate() override;
    // The running application's delegate; null in the command-line modes.
    static AppDelegate* shared();

    DelegateHooks& hooks() { return *hooks_; }

    // Before the event loop runs: the saved appearance, the login-launch flag.
    void willFinishLaunching(const QStringList& args);
    // From the running event loop, once: starts the services in order, then the first window and the heartbeat.
    void didFinishLaunching();
    // A later launch's arguments: a callback URL for the sign-in, else the user opened us again.
    void handOver(const QStringList& args);

    void requireLogin();
    void open(std::optional<QString> page = std::nullopt);

    StatusItem& bar();
    // The permission model of the main window (home strip, settings) and the screenshot panel (banner).
    Setup& setup() { return *setup_; }
    CaptureService& point() { return *point_; }
    // The screenshot gallery's store, shared by the tray panel and the main window's page.
    ShotStore& shots() { return *shots_; }
    // The tray icon's screenshot panel; null until the status item has started.
    ShotBar* shotBar() const { return shotBar_.get(); }
    bool atLogin() const { return atLogin_; }
    qint64 ticks() const { return tick_; }
    const QTimer& heartbeat() const { return heartbeat_; }

private:
    void startServices();
    void beat();
    void showInitialWindow();

    std::unique_ptr<DelegateHooks> liveHooks_;
    DelegateHooks* hooks_;
    std::unique_ptr<ShotStore> shots_;
    std::unique_ptr<Watcher> watcher_;
    std::unique_ptr<ShotBar> shotBar_;
    std::unique_ptr<CaptureService> point_;
    std::unique_ptr<Setup> setup_;
    std::unique_ptr<StatusItem> bar_;
    std::unique_ptr<PasteTap> pasteTap_;
    std::unique_ptr<AgentSocket> agentSocket_;
    QTimer heartbeat_;
    qint64 tick_ = 0;
    bool atLogin_ = false;
};
