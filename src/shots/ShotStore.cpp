/*
 * Mirrors the images of one folder in memory and keeps the picks, thumbnails and ledger in line
 * with that list. A launch lists the folder, sweeps it and then watches it; later directory
 * changes arrive in folderChanged(), which scans again. Both sweep() and trashAll() move only
 * files the ledger contains, and rescan afterwards so that the list follows the disk. Picks pass
 * through setPicked(), which signals a change but does not touch the clipboard.
 */
#include "shots/ShotStore.h"

#include "base/InsideFolder.h"
#include "base/Paths.h"
#include "base/Prefs.h"
#include "base/ShotFolder.h"
#include "platform/MainThread.h"
#include "platform/Trash.h"
#include "shots/ShotLedger.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

QString ShotStore::folder() { return ShotFolder::path(); }

const QStringList& ShotStore::imageTypes() {
    static const QStringList types{"png", "jpg", "jpeg", "heic", "tiff"};
    return types;
}

bool ShotStore::isImage(const QString& fileName) {
    return imageTypes().contains(QFileInfo(fileName).suffix().toLower());
}

ShotStore::ShotStore(QObject* parent) : ShotStore(folder(), &ShotLedger::shared(), parent) {
    setThumbFiles(Paths::cacheHome() + QStringLiteral("/Dovrin/thumbs"));
}

ShotStore::ShotStore(const QString& folder, ShotLedger* ledger, QObject* parent)
    : QObject(parent), folder_(QDir::cleanPath(folder)), ledger_(ledger) {
    // Creates dropLater_, which attach(), detach() and storeThumb() rely on being there.
    setDropDelay(300 * 1000);
    connect(&watch_, &QFileSystemWatcher::directoryChanged, this, &ShotStore::folderChanged);
}

void ShotStore::setDropDelay(int ms, Clock& clock) {
    // Read before the assignment below replaces the alarm; a wait in progress then starts over
    // with the full new delay.
    const bool running = dropLater_ && dropLater_->isActive();
    dropLater_ = clock.alarm(ms, [this] {
        if (viewers_ > 0) return;
        dropThumbs();
        warm();
    });
    if (running) dropLater_->start();
}

qint64 ShotStore::totalBytes() const {
    qint64 sum = 0;
    for (const Shot& s : shots_) sum += s.bytes;
    return sum;
}

QList<Shot> ShotStore::list() const {
    QList<Shot> out;
    const QDir dir(folder_);
    const InsideFolder inside(folder_);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (!isImage(f.fileName())) continue;
        // A link out of the folder is no screenshot of ours: nothing behind it is decoded or swept.
        if (f.isSymLink() && !inside.file(f.fileName())) continue;
        Shot shot{folder_ + '/' + f.fileName(), f.birthTime(), f.size(), true};
        // Without a birth time the modification time serves for sorting only: `born` false keeps
        // the shot out of expired().
        if (!shot.date.isValid()) {
            shot.date = f.lastModified();
            shot.born = false;
        }
        out << shot;
    }
    std::stable_sort(out.begin(), out.end(), [](const Shot& a, const Shot& b) { return a.date > b.date; });
    return out;
}

void ShotStore::start() {
    assertMainThread();
    QDir().mkpath(folder_);
    scan();
    // The sweep reads the list scan() has just filled. Watching starts after it, and warming comes
    // later still, so no thumbnail is decoded for a shot that has just been moved to the trash.
    sweep();
    watch();
    warm();
    pruneThumbFiles();
}

void ShotStore::scan() {
    assertMainThread();
    const QList<Shot> next = list();
    QSet<QString> known;
    for (const Shot& s : next) known.insert(s.path);
    // Compared against the old list, so it has to be worked out before shots_ is replaced.
    const bool gone = std::any_of(shots_.begin(), shots_.end(), [&](const Shot& s) { return !known.contains(s.path); });
    if (next != shots_) {
        shots_ = next;
        emit shotsChanged();
    }
    if (std::any_of(picked_.begin(), picked_.end(), [&](const QString& p) { return !known.contains(p); })) {
        QStringList kept;
        for (const QString& p : picked_)
            if (known.contains(p)) kept << p;
        setPicked(kept);
    }
    bool dropped = false;
    for (auto it = thumbs_.begin(); it != thumbs_.end();) {
        if (known.contains(it.key())) {
            ++it;
            continue;
        }
        it = thumbs_.erase(it);
        dropped = true;
    }
    if (dropped) {
        // The order list must lose the same paths as thumbs_, because storeThumb() measures the
        // cache by its length.
        thumbOrder_.removeIf([&](const QString& p) { return !known.contains(p); });
        emit thumbsChanged();
    }
    if (ledger_) ledger_->retain(folder_, known);
    if (gone) pruneThumbFiles();  // their thumbnails go with them
}

void ShotStore::setPicked(QStringList picked) {
    if (picked == picked_) return;
    picked_ = std::move(picked);
    emit pickedChanged();
}

void ShotStore::watch() {
    // QFileSystemWatcher ignores a path it already holds, so the old entry is removed first to get
    // a fresh watch on a folder made anew.
    if (!watch_.directories().isEmpty()) watch_.removePaths(watch_.directories());
    watch_.addPath(folder_);
}

void ShotStore::folderChanged() {
    // Both checks are needed: the watcher drops a removed directory, so a folder recreated at the
    // same path exists but is no longer watched.
    if (QFileInfo(folder_).isDir() && watch_.directories().contains(folder_)) {
        scan();
        QTimer::singleShot(1000, this, &ShotStore::warm);
        return;
    }
    // The folder itself was removed or renamed: make it anew at the same place and watch that.
    QTimer::singleShot(2000, this, &ShotStore::start);
}

QStringList ShotStore::expired(const QList<Shot>& shots, const QDateTime& now, int keepDays,
                               const std::function<bool(const QString&)>& ours) {
    QStringList out;
    if (keepDays < 1) return out;
    // With keepDays 7 the cutoff lies 604800 seconds back, and a shot dated exactly then stays.
    // The product is taken in 64 bits, as an int would overflow from 24856 days on.
    const QDateTime cutoff = now.addSecs(-qint64(keepDays) * 86400);
    for (const Shot& s : shots)
        if (s.born && s.date < cutoff && ours(s.path)) out << s.path;
    return out;
}

void ShotStore::sweep() {
    assertMainThread();
    // Without a ledger nothing counts as ours, so the list stays empty and the loop below never
    // reaches ledger_.
    const auto ours = [this](const QString& path) { return ledger_ && ledger_->contains(path); };
    const QStringList old = expired(shots_, now(), Prefs::keepDays(), ours);
    // An entry leaves the ledger only once its file has moved; after a failed move the shot is
    // still ours and the next sweep tries again.
    for (const QString& path : old)
        if (Trash::move(path, Paths::dataHome())) ledger_->remove(path);
    if (!old.isEmpty()) scan();
}

void ShotStore::trashAll() {
    assertMainThread();
    for (const Shot& s : shots_)
        if (ledger_ && ledger_->contains(s.path) && Trash::move(s.path, Paths::dataHome())) ledger_->remove(s.path);
    setPicked({});
    // Comes after the loop, since scan() replaces the shots_ being iterated.
    scan();
}
