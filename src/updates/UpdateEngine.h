#pragma once
#include "updates/InstallTree.h"
#include "updates/UpdateFeed.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class UpdateDriver;

// What lets a postponed relaunch go ahead; the delegate calls it once, or drops it.
struct UpdateRelaunch {
    std::function<void()> go;
};
Q_DECLARE_METATYPE(UpdateRelaunch)

// Our own updater. It reads the feed from the web host (no token, no cookie, no redirect), offers a
// newer release through the driver and, when the user agrees, downloads the archive into the private
// temporary folder, checks its Ed25519 signature before anything reads it, unpacks it into a staging
// folder, checks the version inside, moves it into releases/ and, once the delegate lets it, switches
// `current` and relaunches. A failed attempt leaves `current`, releases/ and the temporary folder as
// they were.
//
// The delegate is asked by name, so the application's wiring is checkable: QString checkRefusal()
// (empty allows), installStarting(), bool holdRelaunch(UpdateRelaunch), attemptAborted(QString),
// cycleFinished(bool userInitiated, QString error). Main thread only.
class UpdateEngine : public QObject {
    Q_OBJECT
public:
    struct Setup {
        InstallTree tree;
        QUrl feed;
        QString running;  // the running version
        QString arch;     // as the feed names it
        QByteArray publicKey;
        QString tempFolder;  // private to the user
        std::function<void()> relaunch;
    };
    UpdateEngine(Setup setup, UpdateDriver* driver, QObject* delegate, QObject* parent = nullptr);

    // Scheduled checks: 5 s from now when the last one is more than a day old, then daily.
    void start();
    void checkForUpdates();
    bool canCheck() const { return !busy_; }

    static constexpr qint64 checkInterval = 24 * 3600;
    static inline const QString lastCheckKey = QStringLiteral("lastUpdateCheck");

signals:
    void canCheckChanged(bool canCheck);

private:
    QCoro::Task<void> cycle(bool userInitiated);
    QCoro::Task<std::optional<FeedRelease>> readFeed(bool userInitiated, QString& error, bool& latest);
    QCoro::Task<void> install(FeedRelease release, bool userInitiated);
    QCoro::Task<QString> download(const FeedRelease& release, const QString& path);
    QCoro::Task<QString> stage(const FeedRelease& release, const QString& archive);
    void go(const QString& version);
    void abort(const QString& message, bool userInitiated);
    void finish(bool userInitiated, const QString& error);
    void setBusy(bool on);
    void scheduleNext(qint64 seconds);
    QString refusal();

    Setup setup_;
    QPointer<UpdateDriver> driver_;
    QPointer<QObject> delegate_;
    QTimer schedule_;
    bool busy_ = false;
};
