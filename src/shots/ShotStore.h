#pragma once
#include "base/Clock.h"
#include "shots/Shot.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class PrivacyScanCancellation;

class ShotLedger;

// The screenshot folder as the gallery sees it: its images newest first, the thumbnails loaded so far,
// and the picks. Follows the folder on disk by itself, moves expired screenshots of ours to the trash.
// Main thread only; the application has one, render and check modes make their own (scan, no start).
class ShotStore : public QObject {
    Q_OBJECT
public:
    static constexpr int thumbPixels = 480;
    static constexpr int warmCount = 24;
    static constexpr int cacheLimit = 120;  // while a gallery is open; warmCount otherwise

    // DUZIVO_SHOTS_DIR, else Pictures/截图 when it exists, else Pictures/ and the localised name.
    static QString folder();
    // "png", "jpg", "jpeg", "heic", "tiff"; a file is a screenshot when its lower-cased suffix is one.
    static const QStringList& imageTypes();
    static bool isImage(const QString& fileName);

    explicit ShotStore(QObject* parent = nullptr);
    ShotStore(const QString& folder, ShotLedger* ledger, QObject* parent = nullptr);

    QString folderPath() const { return folder_; }
    const QList<Shot>& shots() const { return shots_; }
    qint64 totalBytes() const;
    const QStringList& picked() const { return picked_; }
    const QHash<QString, QImage>& thumbs() const { return thumbs_; }
    int opened() const { return opened_; }
    int viewers() const { return viewers_; }

    // Creates the folder, lists it, sweeps, watches it and warms the thumbnails. Once, at launch.
    void start();
    // Lists the folder again; announces only what changed.
    void scan();
    // Moves our screenshots older than "keepDays" to the trash.
    void sweep();
    // Moves all our screenshots to the trash and clears the picks.
    void trashAll();

    // What the sweep would move: shots with a birth time before now − keepDays, that `ours` accepts.
    // Nothing when keepDays is below 1.
    static QStringList expired(const QList<Shot>& shots, const QDateTime& now, int keepDays,
                               const std::function<bool(const QString&)>& ours);

    // A thumbnail of at most `pixels` on its longer side, turned upright; none when the file is no image.
    static std::optional<QImage> makeThumb(const QString& path, int pixels);
    // Makes sure a thumbnail of `path` is loaded, decoding it on the thumbnail pool.
    QCoro::Task<void> loadThumb(QString path);
    // What a grid shows now, in order, and the rows around it worth having ready, nearest first: their
    // missing thumbnails are decoded in that order, a few at a time. A load still waiting for a file the
    // grid no longer wants is dropped. Each grid has its own view; a grid gone or hidden wants nothing.
    void want(const QObject* grid, const QStringList& shown, const QStringList& around);
    // Loads the missing thumbnails of the newest shots in the background, one after another.
    void warm();
    // The same, at once on this thread: render and check modes, before they draw.
    void loadThumbsNow();
    // Where thumbnails are kept on disk between runs (the application's cache folder); none when empty,
    // as in renders and tests.
    void setThumbFiles(const QString& folder) { thumbFiles_ = folder; }
    // A gallery viewer opened or closed; 300 s after the last closes (or, with none open, after the
    // cache outgrew the newest), only the newest stay loaded.
    void attach();
    void detach();
    // Has the cells on screen load their thumbnails again (a page shown, the cache dropped under it).
    void reload();
    // How long after the last viewer closes the cache goes back to the newest; a running wait starts
    // over with the new delay.
    void setDropDelay(int ms, Clock& clock = Clock::live());

    // Picks in click order; every change copies the picks (checked copies while masking is on).
    void toggle(const QString& path);
    // Puts the files on the clipboard; returns at once, the copy finishes in a task.
    void copy(const QStringList& paths);
    // Drops the picks and forgets our last write; the clipboard keeps what it holds.
    void clearPicks();
    // The status line under the grid.
    QString copyStatus() const;
    bool exporting() const { return exporting_; }
    bool exportFailed() const { return exportFailed_; }
    // Drops the picks once another program has taken the clipboard since our last write.
    void syncWithClipboard();
    // What a drag from `path` carries: all picks in click order when it is picked, else itself.
    QStringList dragSet(const QString& path) const;
    // What the preview shows: the last pick, else the shot under the pointer, else the newest.
    std::optional<QString> previewTarget() const;
    // Picks the first n shots without copying (renders).
    void previewPick(int n);
    void setHovered(const std::optional<QString>& path);
    std::optional<QString> hovered() const { return hovered_; }
    // Checked copies of files in the same order, or none when any fails or `abandon` is cancelled: the
    // safe export's cache (tests put their own in).
    using ExportCopies =
        std::function<QCoro::Task<std::optional<QStringList>>(QStringList, std::shared_ptr<PrivacyScanCancellation> abandon)>;
    static ExportCopies& exportCopies();

    // The clock the sweep reads; tests move it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

signals:
    void shotsChanged();
    void pickedChanged();
    void thumbsChanged();
    void openedChanged();
    void copyStateChanged();

private:
    void setPicked(QStringList picked);
    QCoro::Task<void> runCopy(QStringList paths, int revision, std::shared_ptr<PrivacyScanCancellation> live, bool masked, qint64 change,
                              QUuid work);
    void finishCopy(const std::optional<QStringList>& files, int revision, bool live, bool masked, qint64 change);
    void writeCopy(const QStringList& files);
    void setCopyState(bool exporting, bool failed);

private:
    QList<Shot> list() const;
    void watch();
    void folderChanged();
    void storeThumb(const QString& path, const QImage& image);
    bool isNewest(const QString& path) const;
    void dropThumbs();
    QCoro::Task<void> warmAll(QStringList paths);
    void queueWanted();
    void pump();
    void pruneThumbFiles();

    QString folder_;
    ShotLedger* ledger_;
    QList<Shot> shots_;
    QStringList picked_;
    QHash<QString, QImage> thumbs_;
    QStringList thumbOrder_;
    struct View {
        QStringList shown;
        QStringList around;
    };
    QHash<const QObject*, View> views_;  // each grid's wish
    QSet<QString> wanted_;               // all of them
    QStringList queue_;                  // to decode for the grids, first first
    QSet<QString> decoding_;
    QString thumbFiles_;
    QFileSystemWatcher watch_;
    std::unique_ptr<Alarm> dropLater_;
    int opened_ = 0;
    int viewers_ = 0;
    std::optional<QString> hovered_;
    std::shared_ptr<PrivacyScanCancellation> copyLive_;  // cancelled when the running copy may no longer write
    int exportRevision_ = 0;
    bool exporting_ = false;
    bool exportFailed_ = false;
    std::optional<qint64> ownChange_;  // the clipboard's change count right after our last write
};
