/*
 * Holds a set of file paths in memory and mirrors it to a JSON file. The first use reads the file;
 * from then on each real change queues a full rewrite on the single write thread. Every path goes
 * through clean() before it is stored or looked up, so different spellings of one path match.
 */
#include "shots/ShotLedger.h"

#include "base/Paths.h"
#include "base/StoredFile.h"
#include "platform/WorkerPool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <future>

namespace {
constexpr qint64 largestFile = 8 * 1024 * 1024;
QString clean(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

void write(const QString& file, const QByteArray& bytes) {
    if (!Paths::ensurePrivateDir(QFileInfo(file).absolutePath())) return;
    StoredFile::replace(file, bytes);
}
}

namespace {
WorkerPool::Kept writeThread(QStringLiteral("shot-ledger"), 1);

// Waits for the writes queued so far. Not waitForDone(): that also ends the pool's thread.
void settle() {
    std::promise<void> reached;
    std::future<void> done = reached.get_future();
    // One thread runs the queue in order, so this marker is reached after all earlier writes.
    // Called from the write thread itself, it would wait forever.
    writeThread().start([&reached] { reached.set_value(); });
    done.wait();
}
}

ShotLedger::ShotLedger(QString file) : file_(std::move(file)) {}

ShotLedger::~ShotLedger() { settle(); }

QThreadPool& ShotLedger::writes() { return writeThread(); }

ShotLedger& ShotLedger::shared() {
    static ShotLedger ledger(Paths::support() + QStringLiteral("/shots.json"));
    return ledger;
}

QSet<QString>& ShotLedger::paths() const {
    if (paths_) return *paths_;
    settle();  // the file as the last write left it
    // The set exists before the file is read, so a missing, oversized or unreadable file counts as
    // an empty ledger and is not tried again.
    paths_.emplace();
    QFile f(file_);
    if (file_.isEmpty() || f.size() > largestFile || !f.open(QIODevice::ReadOnly)) return *paths_;
    const QJsonArray files = QJsonDocument::fromJson(f.read(largestFile)).object().value("files").toArray();
    for (const auto& v : files)
        if (v.isString() && QDir::isAbsolutePath(v.toString())) paths_->insert(clean(v.toString()));
    return *paths_;
}

void ShotLedger::save() {
    if (file_.isEmpty()) return;
    QStringList sorted(paths().begin(), paths().end());
    std::sort(sorted.begin(), sorted.end());
    const QByteArray bytes = QJsonDocument(QJsonObject{{"files", QJsonArray::fromStringList(sorted)}}).toJson(QJsonDocument::Compact);
    // The task holds its own copy of the name and bytes, so later changes to the set cannot reach
    // a queued write.
    writes().start([file = file_, bytes] { write(file, bytes); });
}

void ShotLedger::add(const QString& path) {
    if (paths().contains(clean(path))) return;
    paths().insert(clean(path));
    save();
}

void ShotLedger::remove(const QString& path) {
    if (paths().remove(clean(path))) save();
}

bool ShotLedger::contains(const QString& path) const { return paths().contains(clean(path)); }

void ShotLedger::retain(const QString& folder, const QSet<QString>& present) {
    // The closing slash keeps /a/shots from matching /a/shots-old/x.png. Entries are compared with
    // `present` as they are, so its paths must be absolute and cleaned.
    const QString inside = clean(folder) + '/';
    bool changed = false;
    for (auto it = paths().begin(); it != paths().end();) {
        if (it->startsWith(inside) && !present.contains(*it)) {
            it = paths().erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (changed) save();
}
