#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class PrivacyScanCancellation;

namespace ShotExport {

// Checked copies of image files for the gallery's copy and drag-out, keyed by content (SHA-256), so
// copying the same screenshot again costs a read and a digest, not a scan. Each copy lies alone in a
// fresh 0700 folder under the private export root, as "VornTide-<n>.png" (0600). GUI thread only; the
// scans run on the scan thread, and two requests for the same content share one scan.
//
//   const auto copies = co_await ShotExport::cache().prepare({path});
//   if (!copies) return refuse();   // never the original instead
class ExportCache {
public:
    struct Options {
        // The folder the copies go in, made 0700 when missing; empty, or not ours, fails every request.
        std::function<QString()> root;
        // Image bytes in, checked PNG bytes out, or nothing; it may stop early (with nothing) once `stop`
        // is cancelled.
        std::function<QCoro::Task<std::optional<QByteArray>>(QByteArray, std::shared_ptr<PrivacyScanCancellation> stop)> check;
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    };
    explicit ExportCache(Options options);

    // Checked copies of the files, in their order; nothing when any file cannot be read, fails its
    // check, or was refused within the last minute, or a copy cannot be written. Sweeps copies older
    // than a day first. Once `abandon` is cancelled (on this thread) the request ends at once with
    // nothing and writes nothing, and a check no other request waits for is stopped.
    QCoro::Task<std::optional<QStringList>> prepare(QStringList paths, std::shared_ptr<PrivacyScanCancellation> abandon = nullptr);

    // Requests waiting for a running check (tests: a request joins only after reading its file).
    int waiting() const;

    // How long a failed content is refused, how old a copy may get, how many copies are remembered.
    static constexpr int refuseSeconds = 60;
    static constexpr qint64 keepSeconds = 86400;
    static constexpr int remembered = 128;
    // Files larger than this are not read (they are no screenshot).
    static constexpr qint64 largestFile = 256LL * 1024 * 1024;

    // One running check and the requests waiting for its result.
    struct Waiter;
    struct Flight;
    using Flights = QHash<QString, std::shared_ptr<Flight>>;

private:
    QCoro::Task<std::optional<QString>> copyOf(QString path, int position, QString root,
                                               std::shared_ptr<PrivacyScanCancellation> abandon);
    std::shared_ptr<Flight> checking(const QString& key, const QByteArray& bytes);
    bool present(const QString& key) const;
    void sweep(const QString& root) const;

    Options options_;
    QHash<QString, QString> checked_;
    // Shared with the running checks, which may end after the cache.
    std::shared_ptr<Flights> inFlight_ = std::make_shared<Flights>();
    QHash<QString, QDateTime> retryAfter_;
};

// The root of the export copies: "ZazuVudeZarezod" in the private scratch folder (made 0700 and
// checked to be ours by each request); empty when there is no safe scratch folder.
QString exportRoot();
// The application's cache, checking through the masking gate.
ExportCache& cache();
// The files to hand out: the checked copies while `redact`, else the files themselves, unread and
// uncopied. The caller decides `redact` (the gallery passes the masking opt-in).
QCoro::Task<std::optional<QStringList>> exportable(QStringList paths, bool redact);

}
