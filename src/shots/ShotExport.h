#pragma once
// The one gate images pass through on their way out while privacy masking is on. Every masking scan
// runs here, one at a time on the scan thread, under a time budget; every function gives nothing
// rather than an unchecked image, and a caller that gets nothing does not let the image go.
//
//   std::function<std::optional<QByteArray>()> check = [bytes] { return ShotExport::checkedPNG(bytes); };
//   const auto png = co_await ShotExport::scanned<QByteArray>(check);  // named: see scanned()
//   if (!png) return refuse();
#include "base/Prefs.h"
#include "shots/PrivacyEngineCheck.h"
#include "shots/PrivacyScanReadiness.h"

#include <QByteArray>
#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PrivacyScanCancellation;

namespace ShotExport {

// The scan thread: one at a time, so a burst of images never runs two engines' worth of scans at once.
QThreadPool& scanPool();
// The application's readiness: 90 s until the engine proved itself, 20 s after.
PrivacyScanReadiness& readiness();

// Whether the scan was stopped on purpose (a null token never is).
bool stopped(const PrivacyScanCancellation* stop);

// The first of the scan and the deadline to finish resumes the caller; a result past the deadline, by
// the monotonic clock, counts as none. The scan is never interrupted: when the deadline wins it still
// runs to its end (later scans wait for it) and its result is dropped.
template <typename T>
class CompletionGate {
public:
    explicit CompletionGate(double seconds)
        : deadline_(std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds))) {
        promise_.emplace();
        promise_->start();
        future_ = promise_->future();
    }
    QFuture<std::optional<T>> future() const { return future_; }
    // Still waited for, and the deadline not yet passed.
    bool open() const {
        QMutexLocker hold(&lock_);
        return promise_ && std::chrono::steady_clock::now() < deadline_;
    }
    void finish(std::optional<T> value) {
        std::optional<QPromise<std::optional<T>>> taken;
        bool inTime;
        {
            QMutexLocker hold(&lock_);
            taken.swap(promise_);
            inTime = std::chrono::steady_clock::now() < deadline_;
        }
        if (!taken) return;
        taken->addResult(inTime ? std::move(value) : std::nullopt);
        taken->finish();
    }
    std::chrono::steady_clock::time_point deadline() const { return deadline_; }

private:
    mutable QMutex lock_;
    std::optional<QPromise<std::optional<T>>> promise_;
    QFuture<std::optional<T>> future_;
    const std::chrono::steady_clock::time_point deadline_;
};

// Runs the operation on the scan thread and gives its result, or nothing when `seconds` pass first.
// An operation whose deadline passed while it waited its turn does not run. The deadline timer runs on
// the caller's thread, so it fires while the scan thread is busy.
template <typename T>
QCoro::Task<std::optional<T>> withDeadline(double seconds, std::function<std::optional<T>()> operation) {
    auto gate = std::make_shared<CompletionGate<T>>(seconds);
    QFuture<std::optional<T>> result = gate->future();
    scanPool().start([gate, operation] {
        if (!gate->open()) return gate->finish(std::nullopt);
        gate->finish(operation());
    });
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(gate->deadline() - std::chrono::steady_clock::now());
    QTimer::singleShot(std::max<std::chrono::milliseconds>(left, std::chrono::milliseconds(0)), Qt::PreciseTimer,
                       [gate] { gate->finish(std::nullopt); });
    co_return co_await result;
}

// The same for bytes.
inline QCoro::Task<std::optional<QByteArray>> withScanDeadline(double seconds, std::function<std::optional<QByteArray>()> operation) {
    return withDeadline<QByteArray>(seconds, std::move(operation));
}

// Runs the operation under the readiness's budget; a result (in time or not) proves the engine.
template <typename T>
QCoro::Task<std::optional<T>> scanned(PrivacyScanReadiness* readiness, std::function<std::optional<T>()> operation) {
    // Named, not a temporary inside co_await: the compiler destroys those twice.
    std::function<std::optional<T>()> proving = [readiness, operation]() -> std::optional<T> {
        std::optional<T> value = operation();
        if (value) readiness->setPrepared(true);
        return value;
    };
    co_return co_await withDeadline<T>(readiness->budget(), proving);
}

// The gate every image on its way out goes through: nothing at once while masking is off, nothing when
// it was switched off before the scan started, nothing on failure or time-out (the next scan then gets
// the long budget again and the warm-up re-checks the engine).
// A scan stopped through `stop` says nothing about the engine and leaves the readiness alone.
template <typename T>
QCoro::Task<std::optional<T>> scanned(std::function<std::optional<T>()> operation,
                                      std::shared_ptr<PrivacyScanCancellation> stop = nullptr) {
    if (!Prefs::redactSecrets()) co_return std::nullopt;
    std::function<std::optional<T>()> whileOn = [operation]() -> std::optional<T> {
        if (!Prefs::redactSecrets()) return std::nullopt;
        return operation();
    };
    std::optional<T> value = co_await scanned<T>(&readiness(), whileOn);
    if (!value && !stopped(stop.get())) readiness().setPrepared(false);
    co_return value;
}

// Image bytes in, checked PNG bytes out (a clean image is re-encoded too); nothing on any failure or
// once `stop` is cancelled. Synchronous: the operation of a scan.
std::optional<QByteArray> checkedPNG(const QByteArray& encoded, std::shared_ptr<PrivacyScanCancellation> stop = nullptr);

// The engine self-check under its deadline (90 s unless given): whether it passed in time. Sets or
// clears readiness.
QCoro::Task<bool> checkPrivacyEngine(std::shared_ptr<PrivacyScanCancellation> cancellation,
                                     double seconds = PrivacyEngineCheck::deadline);

}
