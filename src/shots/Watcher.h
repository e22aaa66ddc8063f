#pragma once
#include "platform/FolderWatch.h"
#include "shots/HandOuts.h"
#include "shots/WatcherPorts.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class ShotLedger;

// Turns a screenshot taken with the desktop's tool into a paste. Watches the Desktop, Pictures and
// Pictures/Screenshots, where the tools save (a screenshot found there is moved into the screenshot
// folder), and the screenshot folder itself. Each new screenshot goes on the clipboard and, when the
// focused place takes it, is pasted there (a terminal gets the file's path). With masking on only a
// masked copy leaves. Only a file a screenshot tool has just written counts: one that was written
// or made more than 15 s ago (a restored backup, an older file renamed in) and a copy of a file the
// gallery gave away are left where they are. A file is taken once it is whole. Main thread only; one
// per application, started once.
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
    QStringList watched() const { return fs_.folders(); }

    // Whether a new file of this name counts as a screenshot: any image in the tools' own folder, else
    // the tools' name prefixes; never one of our capture figures.
    static bool recognised(const QString& fileName, bool toolsFolder, const QStringList& figurePrefixes);
    // Written under 15 s ago and, where the file system keeps a birth time, made under 15 s ago; a
    // time in the future passes. A copy keeps its old modification time (cp -p, rsync -a, tar, unzip, a
    // file manager) or, renamed in, its old birth time.
    static bool fresh(const QDateTime& modified, const QDateTime& born, const QDateTime& now);
    // Applications known to take a pasted image, by lower-case WM_CLASS (class or instance).
    static const QSet<QString>& pasteApps();

    // Whether the bytes are a whole picture: a PNG up to its end chunk, a JPEG up to its end mark, any
    // other once its writer has closed it and it decodes. Qt reads the size of a PNG cut after its
    // header, and decodes a cut JPEG, without complaint.
    static bool whole(const QByteArray& bytes, bool closed);

    // One look at a file, off the GUI thread: its bytes, its times as they stand after the read, and
    // whether it is whole and the copy of a file given away.
    struct Look {
        bool exists = false;
        QByteArray bytes;
        QDateTime modified;
        QDateTime born;
        bool whole = false;
        bool handedOut = false;
    };
    static Look look(const QString& path, bool closed, const QList<HandOuts::File>& handedOut);

    // After a file's last event, how long it must stay quiet before a look (a copier sets the old times
    // just after closing); between looks at a file that is not whole yet; the most a file is waited for.
    static constexpr int quietMs = 50;
    static constexpr int pollMs = 250;
    static constexpr int waitMs = 10000;
    // Files being looked at now (tests).
    int waiting() const { return int(pending_.size()); }

    // Where log lines go (stdout by default).
    std::function<void(const QString&)> log;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

private:
    // A file that may be a new screenshot, looked at until it is whole or the wait ends.
    struct Pending {
        QString folder;
        bool closed = false;  // its writer closed it (or it was moved in) and has not written since
        bool looking = false;
        bool stirred = false;  // an event came while a look ran
        QElapsedTimer since;
        QTimer* next = nullptr;
        std::function<std::optional<QString>()> target;  // where a paste would land, from the first look
    };

    void watch(const QString& folder);
    void changed(const QString& folder, const QString& name, FolderWatch::Change change, bool isDir);
    void scan(const QString& folder);
    QStringList files(const QString& folder) const;
    void begin(const QString& path, const QString& folder, bool closed);
    void stir(Pending& p, FolderWatch::Change change);
    void lookAt(const QString& path);
    void looked(const QString& path, const Look& look);
    void forget(const QString& path);
    QString moveIn(const QString& path);
    QCoro::Task<void> handle(QString path, bool move, QByteArray bytes, std::function<std::optional<QString>()> target);
    QCoro::Task<void> maskThenDeliver(QByteArray bytes, QString path, std::function<std::optional<QString>()> target);
    void deliver(const QByteArray& bytes, const QString& path, bool png, std::function<std::optional<QString>()> target);
    bool pasteLater(std::function<void()> paste, std::function<std::optional<QString>()> target, qint64 change);
    bool toolsFolder(const QString& folder) const;
    bool movesFrom(const QString& folder) const;

    WatcherPorts ports_;
    Folders folders_;
    ShotLedger* ledger_;
    FolderWatch fs_;
    QSet<QString> seen_;
    QHash<QString, Pending> pending_;
};
