#pragma once
#include "updates/UpdateEngine.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class NonModalUpdateDriver;

// The application's one owner of the updater. It keeps updates from disturbing the user: no check while
// work is in flight or the first-run window is open, no relaunch while a capture, delivery or agent
// question runs, and no quit in the middle of an install while such work runs. It raises and resets the
// update safety gate's restart flag. Main thread only.
class AppUpdates : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
public:
    static AppUpdates& shared();
    explicit AppUpdates(QObject* parent = nullptr);
    ~AppUpdates() override;

    // What the application tells the updater; each starts as "nothing of that kind".
    struct Hooks {
        std::function<bool()> recorderVisible = [] { return false; };
        std::function<bool()> questionPending = [] { return false; };
        std::function<bool()> firstRunVisible = [] { return false; };
        std::function<QUrl()> webHost = [] { return QUrl(); };
        std::function<void()> relaunch = [] {};
    };
    Hooks hooks;

    // Starts the updater once, when this copy may update itself (see the bundle keys and InstallTree).
    void start();
    bool running() const { return engine_ != nullptr; }
    // The "检查更新…" action of the menus and the settings row.
    void checkForUpdates();
    bool canCheck() const { return canCheck_; }
    // Whether the application may quit now.
    bool prepareToTerminate();
    bool installing() const { return installing_; }
    bool postponed() const { return pending_.has_value(); }
    NonModalUpdateDriver* driver() const { return driver_.get(); }

    // Asked by the updater, by name.
    Q_INVOKABLE QString checkRefusal();
    Q_INVOKABLE void installStarting();
    Q_INVOKABLE bool holdRelaunch(UpdateRelaunch relaunch);
    Q_INVOKABLE void attemptAborted(const QString& error);
    Q_INVOKABLE void cycleFinished(bool userInitiated, const QString& error);
    Q_INVOKABLE void showVersionHistory();

    // Work in flight, a visible read-aloud recorder or a pending agent question.
    bool busy() const;

signals:
    void canCheckChanged(bool canCheck);

private:
    void installWhenIdle();
    void reset();
    void setCanCheck(bool on);

    bool canCheck_ = true;
    bool installing_ = false;
    std::optional<UpdateRelaunch> pending_;
    QTimer installTimer_;
    std::unique_ptr<NonModalUpdateDriver> driver_;
    std::unique_ptr<UpdateEngine> engine_;
};
