#include "checks/PrivacyPreparationCheck.h"

#include "base/Prefs.h"
#include "shots/PrivacyEngineCheck.h"
#include "shots/PrivacyPreparation.h"
#include "shots/PrivacyScanCancellation.h"
#include "shots/Redactor.h"
#include "shots/ShotExport.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace PrivacyPreparationCheck {
namespace {
using Status = PrivacyPreparation::Status;
constexpr int maxWaits = 1100;  // 0.1 s each: about 110 s

QCoro::Task<> pause(int ms) { co_await QCoro::sleepFor(std::chrono::milliseconds(ms)); }

double secondsSince(const QDateTime& start) { return start.msecsTo(QDateTime::currentDateTimeUtc()) / 1000.0; }

// Polls until the preparation has settled (ready or failed) or the waits run out.
QCoro::Task<> settled(PrivacyPreparation* p) {
    for (int i = 0; i < maxWaits && p->status() != Status::ready && p->status() != Status::failed; ++i) co_await pause(100);
}

QCoro::Task<> counted(PrivacyPreparation* p, int checks) {
    for (int i = 0; i < maxWaits && p->completedChecks() != checks; ++i) co_await pause(100);
}

// A check cancelled a moment ago may still be drawing its image on the scan thread; the process must
// not end under it.
QCoro::Task<> scanThreadIdle() {
    for (int i = 0; i < maxWaits && ShotExport::scanPool().activeThreadCount() > 0; ++i) co_await pause(50);
}

// The engine self-check as a gated scan, while the option stays on.
std::optional<bool> engineScan() {
    if (!Prefs::redactSecrets()) return std::nullopt;
    return PrivacyEngineCheck::run(std::make_shared<PrivacyScanCancellation>());
}

std::optional<bool> emptyScan() {
    (void)Prefs::redactSecrets();
    return std::nullopt;
}

void print(const PrivacyPreparation& p, double initial, double subsequent) {
    const bool disabled = p.status() == Status::disabled;
    QJsonObject result;
    result.insert("account", "none");
    result.insert("cancelled_check_did_not_reenable", disabled);
    result.insert("completed_checks", p.completedChecks());
    result.insert("disabled_checks", 0);
    result.insert("initial_seconds", initial);
    result.insert("input", "generated synthetic 5K email grid only");
    result.insert("network", "none");
    result.insert("passed", disabled && p.completedChecks() == 2);
    result.insert("subsequent_scan_seconds", subsequent);
    QTextStream(stdout) << QJsonDocument(result).toJson(QJsonDocument::Compact) << Qt::endl;
}
}  // namespace

QCoro::Task<int> run() {
    const QDateTime start = QDateTime::currentDateTimeUtc();
    auto* p = new PrivacyPreparation;  // lives until the process ends
    if (Prefs::redactSecrets()) co_return 3;
    p->start();
    p->tick();
    if (p->status() != Status::disabled || p->completedChecks() != 0) co_return 4;

    Prefs::setRedactSecrets(true);
    p->setEnabled(true);
    co_await settled(p);
    if (p->status() != Status::ready || p->completedChecks() != 1 || ShotExport::readiness().needsPreparation()) {
        if (const QString problem = Redactor::engineProblem(); !problem.isEmpty())
            QTextStream(stderr) << "the masking engine failed its check: " << problem << Qt::endl;
        co_return 5;
    }
    const double initial = secondsSince(start);

    p->tick();
    if (p->status() != Status::ready || p->completedChecks() != 1) co_return 6;

    const QDateTime scanStart = QDateTime::currentDateTimeUtc();
    const std::optional<bool> passed = co_await ShotExport::scanned<bool>(engineScan);
    if (!passed.value_or(false)) co_return 7;
    const double subsequent = secondsSince(scanStart);

    const std::optional<bool> empty = co_await ShotExport::scanned<bool>(emptyScan);
    if (empty || !ShotExport::readiness().needsPreparation()) co_return 8;

    p->tick();
    co_await counted(p, 2);
    if (p->status() != Status::ready || p->completedChecks() != 2) co_return 9;

    const std::optional<bool> third = co_await ShotExport::scanned<bool>(emptyScan);
    if (third) co_return 10;
    p->tick();
    co_await pause(100);
    Prefs::setRedactSecrets(false);
    p->setEnabled(false);
    p->tick();
    co_await pause(400);
    co_await scanThreadIdle();

    print(*p, initial, subsequent);
    co_return p->status() == Status::disabled ? 0 : 10;
}
}  // namespace PrivacyPreparationCheck
