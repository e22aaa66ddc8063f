#pragma once
#include "updates/UpdateFeed.h"

#include "updates/UpdateWindow.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <functional>

// How the updater shows itself: the update window when a release is found, a dialog when none is, and
// the "更新失败" alert when an attempt fails. `delegate` answers showVersionHistory() (asked by name).
// Main thread only.
class UpdateDriver : public QObject {
    Q_OBJECT
public:
    enum class Choice { install, later };
    using Reply = std::function<void(Choice)>;

    explicit UpdateDriver(QObject* delegate, QObject* parent = nullptr);
    ~UpdateDriver() override;

    // A check the user asked for has started.
    virtual void userCheckStarted() {}
    // No newer release; `latest` when the running version is the newest (or newer), else `message` says why.
    virtual void noUpdateFound(bool latest, const QString& message);
    // A newer release: the update window, whose buttons answer through `reply` once.
    virtual void updateFound(const FeedRelease& release, const QString& running, Reply reply);
    virtual void updaterFailed(const QString& message);
    // The download, once the user chose to install.
    void downloadProgress(qint64 received, qint64 total);
    // The release is in place: the window goes.
    void installReady();

    UpdateWindow* window() const { return window_; }
    QMessageBox* alert() const { return alert_; }

protected:
    void showAlert(const QString& title, const QString& message);

private:
    QPointer<QObject> delegate_;
    QPointer<UpdateWindow> window_;
    QPointer<QMessageBox> alert_;
};
