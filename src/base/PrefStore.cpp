#include "base/PrefStore.h"

#include "base/FileTrouble.h"
#include "base/Paths.h"
#include "base/PointLog.h"
#include "base/SetAside.h"
#include "platform/PrivateFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonDocument>
#include <QThread>

#include <cerrno>

namespace {

enum class ReadResult { ok, missing, broken };

ReadResult readObject(const QString& path, QJsonObject& out) {
    QFile file(path);
    if (!file.exists()) return ReadResult::missing;
    if (!file.open(QIODevice::ReadOnly)) return ReadResult::broken;
    const QByteArray bytes = file.readAll();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return ReadResult::broken;
    out = doc.object();
    return ReadResult::ok;
}

}  // namespace

PrefStore& PrefStore::shared() {
    static PrefStore* store = [] {
        auto* s = new PrefStore(Paths::config() + QStringLiteral("/prefs.json"));
        // The file watcher needs the GUI thread's event loop, whichever thread asked first.
        if (auto* app = QCoreApplication::instance(); app && s->thread() != app->thread()) s->moveToThread(app->thread());
        return s;
    }();
    return *store;
}

PrefStore::PrefStore(const QString& path, QObject* parent) : QObject(parent), path_(path) {
    load();
    ensureWatching();
}

PrefStore::~PrefStore() = default;

QString PrefStore::path() const {
    QMutexLocker hold(&lock_);
    return path_;
}

void PrefStore::open(const QString& path) {
    {
        QMutexLocker hold(&lock_);
        path_ = path;
        values_ = {};
        unwritten_.clear();
        brokenOnDisk_ = false;
    }
    load();
    if (watchRequested_) QMetaObject::invokeMethod(this, [this] { startWatching(); }, Qt::QueuedConnection);
    else ensureWatching();
}

void PrefStore::load() {
    QMutexLocker hold(&lock_);
    QJsonObject read;
    switch (readObject(path_, read)) {
    case ReadResult::ok: values_ = read; break;
    case ReadResult::missing: values_ = {}; break;
    case ReadResult::broken:
        values_ = {};
        brokenOnDisk_ = true;
        qWarning("prefs: %s is not a JSON object; using defaults", qPrintable(path_));
        break;
    }
}

QJsonValue PrefStore::value(const QString& key) const {
    ensureWatching();
    QMutexLocker hold(&lock_);
    return values_.value(key);
}

bool PrefStore::contains(const QString& key) const {
    ensureWatching();
    QMutexLocker hold(&lock_);
    return values_.contains(key);
}

void PrefStore::setValue(const QString& key, const QJsonValue& value) {
    if (value.isUndefined()) return remove(key);
    change(key, value);
}

void PrefStore::remove(const QString& key) { change(key, QJsonValue(QJsonValue::Undefined)); }

// One key changes; the rest is taken from the file as it is now, so a key another process wrote a
// moment ago is not overwritten with our older copy.
void PrefStore::change(const QString& key, const QJsonValue& value) {
    ensureWatching();
    QJsonObject before, after;
    QString aside;
    int failed = -1;
    {
        QMutexLocker hold(&lock_);
        before = values_;
        QJsonObject base = values_;
        if (!brokenOnDisk_) {
            QJsonObject disk;
            const ReadResult read = readObject(path_, disk);
            if (read == ReadResult::ok) base = withUnwritten(disk);
            if (read == ReadResult::broken) brokenOnDisk_ = true;  // kept aside by write()
        }
        after = base;
        if (value.isUndefined()) after.remove(key);
        else after.insert(key, value);
        if (after == before) return;
        if (after != base || !unwritten_.isEmpty() || !QFileInfo::exists(path_)) {
            failed = write(after);
            if (failed == 0) unwritten_.clear();
            else unwritten_.insert(key, value);
        }
        values_ = after;  // kept in memory even when the disk refused it
        aside = std::exchange(keptAside_, {});
    }
    // Told outside the lock: the message's language is read from this very store.
    if (!aside.isEmpty()) FileTrouble::keptAside(path(), aside);
    if (failed == 0) FileTrouble::writeWorked();
    if (failed > 0) FileTrouble::writeFailed(path(), failed);
    emitDiff(before, after);
}

// Called with the lock held.
QJsonObject PrefStore::withUnwritten(QJsonObject values) const {
    for (auto it = unwritten_.begin(); it != unwritten_.end(); ++it) {
        if (it.value().isUndefined()) values.remove(it.key());
        else values.insert(it.key(), it.value());
    }
    return values;
}

// Called with the lock held. A copy when the file can be read, else the file itself moves aside; when
// neither works nothing may be written over it.
bool PrefStore::keepAside() {
    if (!QFileInfo::exists(path_) && !QFileInfo(path_).isSymLink()) return true;
    std::optional<QString> aside = SetAside::copy(path_);
    if (!aside) aside = SetAside::move(path_);
    if (!aside) {
        qWarning("prefs: cannot keep a copy of %s; leaving it as it is", qPrintable(path_));
        return false;
    }
    keptAside_ = *aside;
    return true;
}

// Called with the lock held. 0 when the file now holds `next`, -1 when it was not tried, else the
// error number of the failed write (told by the caller, outside the lock).
int PrefStore::write(const QJsonObject& next) {
    const QFileInfo info(path_);
    if (!Paths::ensurePrivateDir(info.absolutePath())) {
        qWarning("prefs: cannot use the folder %s", qPrintable(info.absolutePath()));
        return -1;
    }
    if (brokenOnDisk_) {
        // The file we could not read is about to be replaced: keep it for the user instead of losing it.
        if (!keepAside()) return -1;
        brokenOnDisk_ = false;
    }
    const PrivateFile::Replaced r = PrivateFile::replace(path_, QJsonDocument(next).toJson(QJsonDocument::Indented));
    return r.inPlace() ? 0 : r.error != 0 ? r.error : EIO;
}

void PrefStore::reload() {
    QJsonObject before, after;
    {
        QMutexLocker hold(&lock_);
        switch (readObject(path_, after)) {
        case ReadResult::ok: break;
        case ReadResult::missing: after = {}; break;
        case ReadResult::broken: return;  // half-written or damaged by someone else: keep what we have
        }
        after = withUnwritten(after);
        before = values_;
        values_ = after;
        brokenOnDisk_ = false;
    }
    const QStringList keys = changedKeys(before, after);
    // Someone else edited the file: the log says what we took from it.
    if (!keys.isEmpty()) PointLog::write(QStringLiteral("设置文件有改动: ") + keys.join(QStringLiteral(", ")));
    for (const QString& key : keys) emit changed(key);
}

QStringList PrefStore::changedKeys(const QJsonObject& before, const QJsonObject& after) {
    QStringList keys;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()) || after.value(it.key()) != it.value()) keys << it.key();
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key())) keys << it.key();
    return keys;
}

void PrefStore::emitDiff(const QJsonObject& before, const QJsonObject& after) {
    for (const QString& key : changedKeys(before, after)) emit changed(key);
}

void PrefStore::ensureWatching() const {
    if (watchRequested_.load(std::memory_order_relaxed)) return;
    auto* app = QCoreApplication::instance();
    if (!app || thread() != app->thread()) return;  // no event loop to deliver file changes yet
    if (watchRequested_.exchange(true)) return;
    auto* self = const_cast<PrefStore*>(this);
    QMetaObject::invokeMethod(self, [self] { self->startWatching(); }, Qt::QueuedConnection);
}

void PrefStore::startWatching() {
    const QString file = path();
    const QString dir = QFileInfo(file).absolutePath();
    if (watcher_) {
        if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
        if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
    } else {
        watcher_ = new QFileSystemWatcher(this);
        // An atomic write replaces the file, which ends a watch on it: the folder's change re-arms it.
        auto rearm = [this] {
            reload();
            const QString f = path();
            if (QFileInfo::exists(f) && !watcher_->files().contains(f)) watcher_->addPath(f);
        };
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, rearm);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, rearm);
    }
    Paths::ensurePrivateDir(dir);
    if (QFileInfo::exists(dir)) watcher_->addPath(dir);
    if (QFileInfo::exists(file)) watcher_->addPath(file);
}
