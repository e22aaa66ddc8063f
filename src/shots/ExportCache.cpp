#include "shots/ExportCache.h"

#include "base/Paths.h"
#include "base/StoredFile.h"
#include "platform/ReadUpTo.h"
#include "shots/PrivacyScanCancellation.h"
#include "shots/ShotExport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>

#include <sys/stat.h>
#include <unistd.h>

namespace ShotExport {
namespace {

struct Read {
    QByteArray bytes;
    QString key;  // SHA-256, lower-case hex
};

std::optional<Read> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > ExportCache::largestFile) return std::nullopt;
    QByteArray bytes = readUpTo(file, ExportCache::largestFile + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > ExportCache::largestFile) return std::nullopt;
    const QString key = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    return Read{std::move(bytes), key};
}

// A fresh 0700 folder holding the one 0600 file.
std::optional<QString> writeCopy(const QString& root, int position, const QByteArray& png) {
    const QString dir = root + '/' + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0) return std::nullopt;
    const QString path = dir + QStringLiteral("/VornTide-%1.png").arg(position + 1);
    if (StoredFile::create(path, png) != StoredFile::Made::ok) {
        ::rmdir(QFile::encodeName(dir).constData());
        return std::nullopt;
    }
    return path;
}

}  // namespace

struct ExportCache::Waiter {
    QPromise<std::optional<QByteArray>> promise;
    bool settled = false;
    void settle(const std::optional<QByteArray>& png) {
        if (std::exchange(settled, true)) return;
        promise.addResult(png);
        promise.finish();
    }
};

struct ExportCache::Flight {
    std::shared_ptr<PrivacyScanCancellation> stop = std::make_shared<PrivacyScanCancellation>();
    QList<std::shared_ptr<Waiter>> waiting;
    std::optional<std::optional<QByteArray>> result;  // once the check ended
};

namespace {
using Flights = ExportCache::Flights;

// The check outlives the request that started it: later requests for the same bytes join it, and it
// hands its result to every request still waiting.
QCoro::Task<> fly(QCoro::Task<std::optional<QByteArray>> check, QString key, std::shared_ptr<ExportCache::Flight> flight,
                  std::shared_ptr<Flights> flights) {
    const std::optional<QByteArray> png = co_await std::move(check);
    flight->result = png;
    if (flights->value(key) == flight) flights->remove(key);
    const auto waiting = std::exchange(flight->waiting, {});
    for (const auto& waiter : waiting) waiter->settle(png);
}

// A request that lost interest stops waiting; the last one to leave stops the check, and a later
// request for the same bytes starts afresh rather than joining a stopped check.
void leave(const QString& key, const std::shared_ptr<ExportCache::Flight>& flight,
           const std::shared_ptr<ExportCache::Waiter>& waiter, Flights& flights) {
    waiter->settle(std::nullopt);
    flight->waiting.removeOne(waiter);
    if (!flight->waiting.isEmpty()) return;
    flight->stop->cancel();
    if (flights.value(key) == flight) flights.remove(key);
}
}  // namespace

ExportCache::ExportCache(Options options) : options_(std::move(options)) {}

int ExportCache::waiting() const {
    int n = 0;
    for (const auto& flight : std::as_const(*inFlight_)) n += int(flight->waiting.size());
    return n;
}

QCoro::Task<std::optional<QStringList>> ExportCache::prepare(QStringList paths, std::shared_ptr<PrivacyScanCancellation> abandon) {
    const QString root = options_.root();
    if (root.isEmpty() || !Paths::ensurePrivateDir(root)) co_return std::nullopt;
    sweep(root);
    QStringList copies;
    for (int i = 0; i < paths.size(); ++i) {
        if (abandon && abandon->isCancelled()) co_return std::nullopt;
        const std::optional<QString> copy = co_await copyOf(paths[i], i, root, abandon);
        if (!copy) co_return std::nullopt;
        copies.append(*copy);
    }
    co_return copies;
}

QCoro::Task<std::optional<QString>> ExportCache::copyOf(QString path, int position, QString root,
                                                         std::shared_ptr<PrivacyScanCancellation> abandon) {
    const std::optional<Read> read = co_await QtConcurrent::run(readFile, path);
    if (!read || (abandon && abandon->isCancelled())) co_return std::nullopt;
    if (present(read->key)) co_return checked_.value(read->key);
    const auto refused = retryAfter_.constFind(read->key);
    if (refused != retryAfter_.cend() && options_.now() < *refused) co_return std::nullopt;

    std::shared_ptr<Flight> flight = inFlight_->value(read->key);
    if (!flight) flight = checking(read->key, read->bytes);
    auto waiter = std::make_shared<Waiter>();
    waiter->promise.start();
    QFuture<std::optional<QByteArray>> result = waiter->promise.future();
    if (flight->result) waiter->settle(*flight->result);  // a check that ended without pausing
    else flight->waiting.append(waiter);
    if (abandon)
        abandon->onCancel([key = read->key, flight, waiter, flights = inFlight_] { leave(key, flight, waiter, *flights); });
    const std::optional<QByteArray> png = co_await result;
    // An abandoned request neither writes a copy nor marks the content as failed.
    if (abandon && abandon->isCancelled()) co_return std::nullopt;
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

std::shared_ptr<ExportCache::Flight> ExportCache::checking(const QString& key, const QByteArray& bytes) {
    auto flight = std::make_shared<Flight>();
    inFlight_->insert(key, flight);
    fly(options_.check(bytes, flight->stop), key, flight, inFlight_);
    return flight;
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
        [](QByteArray bytes, std::shared_ptr<PrivacyScanCancellation> stop) {
            return scanned<QByteArray>([bytes, stop] { return checkedPNG(bytes, stop); }, stop);
        },
    });
    return shared;
}

QCoro::Task<std::optional<QStringList>> exportable(QStringList paths, bool redact) {
    if (!redact) co_return paths;
    co_return co_await cache().prepare(std::move(paths));
}

}  // namespace ShotExport
