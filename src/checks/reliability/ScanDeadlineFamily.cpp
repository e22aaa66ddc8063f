// Scans under a deadline: a prompt result comes back unchanged (bytes or an image), a scan past its
// deadline gives nothing without the caller waiting for it, and a scan still queued at its deadline
// never starts.
#include "checks/reliability/ReliabilityRun.h"
#include "checks/reliability/ScanProbe.h"
#include "shots/ShotExport.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>

namespace {
using std::chrono::milliseconds;

QCoro::Task<> prompt(ReliabilityRun& run) {
    std::function<std::optional<QByteArray>()> checked = [] { return std::optional<QByteArray>("checked"); };
    const std::optional<QByteArray> bytes = co_await ShotExport::withScanDeadline(1.0, checked);
    run.check(bytes == QByteArray("checked"), "scan before deadline returns checked bytes");
    const QImage image = run.block->fixture ? run.block->fixture->image : QImage();
    std::function<std::optional<QImage>()> safe = [image] { return std::optional<QImage>(image); };
    const std::optional<QImage> picture = co_await ShotExport::withDeadline<QImage>(1.0, safe);
    run.check(picture.has_value(), "scan deadline handles safe image results");
}

QCoro::Task<> late(ReliabilityRun& run) {
    std::function<std::optional<QByteArray>()> slow = [] {
        QThread::msleep(2000);
        return std::optional<QByteArray>("late");
    };
    QElapsedTimer clock;
    clock.start();
    const std::optional<QByteArray> bytes = co_await ShotExport::withScanDeadline(0.05, slow);
    const qint64 took = clock.elapsed();
    run.check(!bytes && took < 1500, "scan timeout fails closed without waiting for late bytes");
    co_await QCoro::sleepFor(milliseconds(2100));  // the late scan still holds the scan thread
}

bool signalled(std::shared_ptr<QSemaphore> started) { return started->tryAcquire(1, 2000); }

QCoro::Task<> queued(ReliabilityRun& run) {
    auto started = std::make_shared<QSemaphore>(0), release = std::make_shared<QSemaphore>(0);
    std::function<std::optional<QByteArray>()> blocking = [started, release] {
        started->release();
        release->acquire();
        return std::optional<QByteArray>();
    };
    QCoro::Task<std::optional<QByteArray>> blocker = ShotExport::withDeadline<QByteArray>(2.0, blocking);
    // Waited for on a pool thread: the GUI thread stays free.
    QFuture<bool> waiting = QtConcurrent::run(signalled, started);
    const bool began = co_await waiting;
    auto probe = std::make_shared<ScanProbe>();
    std::function<std::optional<QByteArray>()> marking = [probe] {
        probe->set();
        return std::optional<QByteArray>();
    };
    const std::optional<QByteArray> result = co_await ShotExport::withScanDeadline(0.05, marking);
    release->release();
    co_await std::move(blocker);
    co_await QCoro::sleepFor(milliseconds(100));
    run.check(began && !result && !probe->value(), "timed-out queued scan never starts");
}
}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> scanDeadlines(ReliabilityRun& run) {
    co_await prompt(run);
    co_await late(run);
    co_await queued(run);
}
}  // namespace ReliabilityFamilies
