/*
 * Decides when the engine self-check runs and turns its outcome into a status and the next due
 * time. tick() is the gate: it follows the opt-in and, when a check is due and work may begin,
 * hands an Attempt to the coroutine run(), which awaits the check and reports to finished().
 * Switching off or on cancels a running check, and attempt_ and generation_ mark its late result
 * as stale. The due time is only compared in tick(); no timer is armed here.
 */
#include "shots/PrivacyPreparation.h"

#include "base/Prefs.h"
#include "base/UpdateSafety.h"
#include "platform/MainThread.h"
#include "platform/SystemLog.h"
#include "platform/SystemWake.h"
#include "shots/PrivacyScanCancellation.h"
#include "shots/Redactor.h"
#include "shots/ShotExport.h"

#include <QElapsedTimer>

PrivacyPreparation::Hooks PrivacyPreparation::Hooks::live() {
    Hooks h;
    h.optIn = [] { return Prefs::redactSecrets(); };
    h.prepared = [] { return ShotExport::readiness().prepared(); };
    h.busy = [] { return !UpdateSafety::idle() || UpdateSafety::restarting(); };
    h.beginWork = [] { return UpdateSafety::begin(); };
    h.endWork = [](const QUuid& id) { UpdateSafety::end(id); };
    h.check = [](std::shared_ptr<PrivacyScanCancellation> c) { return ShotExport::checkPrivacyEngine(std::move(c)); };
    // With qApp as context the connection outlasts the PrivacyPreparation, so the handler itself
    // must cope with its being gone.
    h.onWake = [](std::function<void()> handler) {
        QObject::connect(&SystemWake::shared(), &SystemWake::woke, qApp, std::move(handler));
    };
    h.journal = [](const QString& line) { SystemLog::info(line); };
    h.problem = [] { return Redactor::engineProblem(); };
    h.now = [] { return QDateTime::currentDateTimeUtc(); };
    return h;
}

PrivacyPreparation& PrivacyPreparation::shared() {
    static PrivacyPreparation* one = new PrivacyPreparation;  // lives for the process
    return *one;
}

PrivacyPreparation::PrivacyPreparation(Hooks hooks, QObject* parent) : QObject(parent), hooks_(std::move(hooks)) {}

int PrivacyPreparation::backOffSeconds(int failures) {
    if (failures <= 1) return 60;
    if (failures == 2) return 300;
    if (failures == 3) return 900;
    return 1800;
}

void PrivacyPreparation::start() {
    assertMainThread();
    setEnabled(hooks_.optIn());
    if (wakeRegistered_) return;
    wakeRegistered_ = true;
    QPointer<PrivacyPreparation> self(this);
    hooks_.onWake([self] {
        if (!self || !self->enabled_) return;
        // Skips whatever pause is left but keeps failures_, so another failure still lengthens the
        // back-off.
        self->nextCheck_ = QDateTime();
        self->tick();
    });
}

void PrivacyPreparation::setEnabled(bool on) {
    assertMainThread();
    if (on == enabled_) return;
    enabled_ = on;
    ++generation_;
    // Clears attempt_ too; otherwise the tick() below would return early as if a check were still
    // running.
    dropCheck();
    failures_ = 0;
    nextCheck_ = QDateTime();
    setStatus(on ? Status::waiting : Status::disabled);
    if (on) tick();
}

void PrivacyPreparation::tick() {
    assertMainThread();
    const bool on = hooks_.optIn();
    if (on != enabled_) return setEnabled(on);
    if (!enabled_) return;
    // A scan failed or ran late since the last pass: prove the engine again now.
    if (status_ == Status::ready && !hooks_.prepared()) nextCheck_ = QDateTime();
    if (attempt_) return;
    if (nextCheck_.isValid() && hooks_.now() < nextCheck_) return;
    // When refused, nextCheck_ stays as it is, so the next tick() tries again; an earlier pass
    // keeps showing as ready meanwhile.
    const std::optional<QUuid> work = hooks_.busy() ? std::nullopt : hooks_.beginWork();
    if (!work) {
        if (status_ != Status::ready) setStatus(Status::waiting);
        return;
    }
    static quint64 attempts = 0;
    attempt_ = ++attempts;
    cancellation_ = std::make_shared<PrivacyScanCancellation>();
    setStatus(Status::preparing);
    // A QCoro task starts at once and may finish inside this call, so the attempt's state and
    // status are set before it.
    run(Attempt{this, attempt_, generation_, cancellation_, *work, hooks_.check, hooks_.endWork});
}

// Static, with the attempt by value: after the await the object may be gone, yet endWork must
// still release the work.
QCoro::Task<> PrivacyPreparation::run(Attempt attempt) {
    QElapsedTimer clock;
    clock.start();
    bool passed = false;
    try {
        passed = co_await attempt.check(attempt.cancellation);
    } catch (...) {
        passed = false;
    }
    if (attempt.self) attempt.self->finished(attempt, passed, clock.elapsed() / 1000.0);
    attempt.endWork(attempt.work);
}

void PrivacyPreparation::finished(const Attempt& attempt, bool passed, double seconds) {
    // Switched off (or off and on again) meanwhile: the result is stale.
    if (attempt.id != attempt_ || !enabled_ || attempt.generation != generation_) return;
    attempt_ = 0;
    cancellation_.reset();
    ++completedChecks_;
    if (passed) {
        failures_ = 0;
        nextCheck_ = hooks_.now().addSecs(recheckSeconds);
    } else {
        ++failures_;
        // The count is raised first: a third failure in a row gives 3, so 900 seconds.
        nextCheck_ = hooks_.now().addSecs(backOffSeconds(failures_));
    }
    // Emitted after the bookkeeping, so a listener sees the new due time and no running check.
    setStatus(passed ? Status::ready : Status::failed);
    QString line = QString::asprintf("Local privacy check %s (%.2fs)", passed ? "ready" : "unavailable", seconds);
    // A model that cannot be loaded is for the user to mend: say which.
    if (const QString problem = passed || !hooks_.problem ? QString() : hooks_.problem(); !problem.isEmpty()) line += ": " + problem;
    hooks_.journal(line);
}

// Only asks the check to stop; run() still reaches its end and releases its work.
void PrivacyPreparation::dropCheck() {
    if (cancellation_) cancellation_->cancel();
    cancellation_.reset();
    attempt_ = 0;
}

void PrivacyPreparation::setStatus(Status status) {
    if (status == status_) return;
    status_ = status;
    emit statusChanged(status);
}
