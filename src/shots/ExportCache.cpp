#include "shots/ExportCache.h"

#include "base/Paths.h"
#include "base/TaskFuture.h"
#include "shots/ShotExport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>

#include <sys/stat.h>

namespace ShotExport {
namespace {

struct Read {
    QByteArray bytes;
    QString key;  // SHA-256, lower-case hex
};

std::optional<Read> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > ExportCache::largestFile) return std::nullopt;
    QByteArray bytes = file.read(ExportCache::largestFile + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > ExportCache::largestFile) return std::nullopt;
    const QString key = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    return Read{std::move(bytes), key};
}

// A fresh 0700 folder holding the one 0600 file.
std::optional<QString> writeCopy(const QString& root, int position, const QByteArray& png) {
    const QString dir = root + '/' + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0) return std::nullopt;
    const QString path = dir + QStringLiteral("/VornTide-%1.png").arg(position + 1);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit()) return std::nullopt;
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return std::nullopt;
    return path;
}

}  // namespace

ExportCache::ExportCache(Options options) : options_(std::move(options)) {}

QCoro::Task<std::optional<QStringList>> ExportCache::prepare(QStringList paths) {
    const QString root = options_.root();
    if (root.isEmpty() || !Paths::ensurePrivateDir(root)) co_return std::nullopt;
    sweep(root);
    QStringList copies;
    for (int i = 0; i < paths.size(); ++i) {
        const std::optional<QString> copy = co_await copyOf(paths[i], i, root);
        if (!copy) co_return std::nullopt;
        copies.append(*copy);
    }
    co_return copies;
}

QCoro::Task<std::optional<QString>> ExportCache::copyOf(QString path, int position, QString root) {
    const std::optional<Read> read = co_await QtConcurrent::run(readFile, path);
    if (!read) co_return std::nullopt;
    if (present(read->key)) co_return checked_.value(read->key);
    const auto refused = retryAfter_.constFind(read->key);
    if (refused != retryAfter_.cend() && options_.now() < *refused) co_return std::nullopt;

    QFuture<std::optional<QByteArray>> running = inFlight_.value(read->key);
    if (!inFlight_.contains(read->key)) running = checking(read->key, read->bytes);
    const std::optional<QByteArray> png = co_await running;
    inFlight_.remove(read->key);
    if (!png) {
        retryAfter_.insert(read->key, options_.now().addSecs(refuseSeconds));
        co_return std::nullopt;
    }
    retryAfter_.remove(read->key);
    // A request for the same content that finished first already wrote its copy.
    if (present(read->key)) co_return checked_.value(read->key);
    const std::optional<QString> copy = writeCopy(root, position, *png);
    if (!copy) co_return std::nullopt;
    if (checked_.size() >= remembered) checked_.clear();
    checked_.insert(read->key, *copy);
    co_return copy;
}

// The check outlives the request that started it: a later request for the same bytes joins it.
QFuture<std::optional<QByteArray>> ExportCache::checking(const QString& key, const QByteArray& bytes) {
    QFuture<std::optional<QByteArray>> future = TaskFuture::of(options_.check(bytes));
    inFlight_.insert(key, future);
    return future;
}

bool ExportCache::present(const QString& key) const {
    const auto it = checked_.constFind(key);
    return it != checked_.cend() && QFileInfo::exists(*it);
}

void ExportCache::sweep(const QString& root) const {
    const QDateTime now = options_.now();
    const QFileInfoList children =
        QDir(root).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& child : children) {
        const QDateTime modified = child.lastModified();
        if (!modified.isValid() || modified.msecsTo(now) <= keepSeconds * 1000) continue;
        if (child.isDir() && !child.isSymLink())
            QDir(child.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(child.absoluteFilePath());
    }
}

QString exportRoot() {
    const QString scratch = Paths::privateTemp();
    if (scratch.isEmpty()) return {};
    return scratch + QStringLiteral("/ZazuVudeZarezod");
}

ExportCache& cache() {
    static ExportCache shared(ExportCache::Options{
        exportRoot,
        [](QByteArray bytes) { return scanned<QByteArray>([bytes] { return checkedPNG(bytes); }); },
    });
    return shared;
}

QCoro::Task<std::optional<QStringList>> exportable(QStringList paths, bool redact) {
    if (!redact) co_return paths;
    co_return co_await cache().prepare(std::move(paths));
}

}  // namespace ShotExport
