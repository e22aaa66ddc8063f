#pragma once
#include "shots/WatcherPorts.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class ShotLedger;

// Turns a screenshot taken with the desktop's tool into a paste. Watches the Desktop, Pictures and
// Pictures/Screenshots, where the tools save (a screenshot found there is moved into the screenshot
// folder), and the screenshot folder itself. Each new screenshot goes on the clipboard and, when the
// focused place takes it, is pasted there (a terminal gets the file's path). With masking on only a
// masked copy leaves. Main thread only; one per application, started once.
class Watcher : public QObject {
    Q_OBJECT
public:
    struct Folders {
        QString shots;
        QString desktop;
        QString pictures;
    };
    Watcher(WatcherPorts ports, Folders folders, ShotLedger* ledger, QObject* parent = nullptr);

    void start();
    QStringList watched() const { return fs_.directories(); }

    // Whether a new file of this name counts as a screenshot: any image in the tools' own folder, else
    // the tools' name prefixes; never one of our capture figures.
    static bool recognised(const QString& fileName, bool toolsFolder, const QStringList& figurePrefixes);
    // Under 15 s old by its birth time, else its modification time; a time in the future passes.
    static bool fresh(const QDateTime& made, const QDateTime& now);
    // Applications known to take a pasted image, by lower-case WM_CLASS (class or instance).
    static const QSet<QString>& pasteApps();

    // One read attempt's view of the file.
    struct Read {
        QByteArray bytes;
        qint64 size = -1;     // the size before reading
        QDateTime modified;   // the modification time before reading
        bool decodes = false;
    };
    static Read readOnce(const QString& path);
    // A read counts when it decodes and the file has stopped growing: its size is what the attempt
    // 100 ms earlier saw, or nothing has written to it for 100 ms. A half-written JPEG decodes too.
    static bool settled(const Read& read, qint64 previousSize, const QDateTime& now);
    // How long until the next attempt: until the file has been left alone for 100 ms, at most 100 ms.
    static int nextGap(const Read& read, const QDateTime& now);

    // Where log lines go (stdout by default).
    std::function<void(const QString&)> log;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

private:
    void watch(const QString& folder);
    void changed(const QString& folder);
    void scan(const QString& folder);
    QStringList files(const QString& folder) const;
    QString moveIn(const QString& path);
    QCoro::Task<void> handle(QString path, bool move);
    QCoro::Task<std::optional<QByteArray>> readSettled(QString path, std::function<void()> meanwhile);
    std::function<void()> snapshotInto(std::shared_ptr<std::function<std::optional<QString>()>> target);
    QCoro::Task<void> maskThenDeliver(QByteArray bytes, QString path, std::function<std::optional<QString>()> target);
    void deliver(const QByteArray& bytes, const QString& path, bool png, std::function<std::optional<QString>()> target);
    bool pasteLater(std::function<void()> paste, std::function<std::optional<QString>()> target, qint64 change);
    bool toolsFolder(const QString& folder) const;
    bool movesFrom(const QString& folder) const;

    WatcherPorts ports_;
    Folders folders_;
    ShotLedger* ledger_;
    QFileSystemWatcher fs_;
    QSet<QString> seen_;
};
