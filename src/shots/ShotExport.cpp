/*
 * Turns encoded images into masked PNG bytes and runs the engine's self-check. checkedPNG() works
 * on the thread that calls it, while checkPrivacyEngine() queues its check on the scan thread
 * through withDeadline(). The self-check's outcome is kept in the one readiness object that the
 * scans share.
 */
#include "shots/ShotExport.h"

#include "base/PngBytes.h"
#include "platform/WorkerPool.h"
#include "shots/PrivacyEngineCheck.h"
#include "shots/PrivacyScanCancellation.h"
#include "shots/Redactor.h"

#include <QBuffer>
#include <QImageReader>

namespace ShotExport {

namespace {
WorkerPool::Kept scanThread(QStringLiteral("safe-image-scan"), 1);
}

QThreadPool& scanPool() { return scanThread(); }

PrivacyScanReadiness& readiness() {
    static PrivacyScanReadiness shared(90, 20);
    return shared;
}

bool stopped(const PrivacyScanCancellation* stop) { return stop && stop->isCancelled(); }

std::optional<QByteArray> checkedPNG(const QByteArray& encoded, std::shared_ptr<PrivacyScanCancellation> stop) {
    if (stopped(stop.get())) return std::nullopt;
    QBuffer buffer;
    buffer.setData(encoded);
    const QImage image = QImageReader(&buffer).read();
    if (image.isNull()) return std::nullopt;
    const auto masked = Redactor::checked(image, std::move(stop));
    if (!masked) return std::nullopt;
    return pngBytes(masked->image);
}

QCoro::Task<bool> checkPrivacyEngine(std::shared_ptr<PrivacyScanCancellation> cancellation, double seconds) {
    // Asked before queueing, again on the scan thread and once more after a pass, since either
    // answer can change in between. The token must not be null.
    const auto live = [cancellation] { return Prefs::redactSecrets() && !cancellation->isCancelled(); };
    if (!live()) co_return false;
    std::function<std::optional<bool>()> check = [cancellation, live]() -> std::optional<bool> {
        return live() && PrivacyEngineCheck::run(cancellation);
    };
    const auto passed = co_await withDeadline<bool>(seconds, check);
    // A failed check and a missed deadline both end up as false here.
    if (passed.value_or(false)) {
        readiness().setPrepared(live());
        co_return true;
    }
    readiness().setPrepared(false);
    co_return false;
}

}
