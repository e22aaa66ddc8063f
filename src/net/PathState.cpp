/*
 * Decides availability from path reports and probe answers, and hands out a generation number
 * whenever the caller should probe. The caller runs the probe itself and brings the number back
 * with the answer, which lets an answer for an earlier path be recognised and dropped. At most one
 * probe counts as running at a time.
 */
#include "net/PathState.h"

#include <QMutexLocker>

namespace NetState {

namespace {
constexpr qint64 kAfterFailureMs = 2000;
constexpr qint64 kWhileOnlineMs = 60000;
constexpr qint64 kOtherwiseMs = 10000;
}

std::optional<quint64> PathState::observePath(bool connected, qint64 now) {
    QMutexLocker l(&lock_);
    ++f_.generation;
    f_.pathConnected = connected;
    f_.inFlight = connected;
    f_.consecutiveFailures = 0;
    f_.lastProbe = now;
    f_.value = connected ? Availability::unknown : Availability::offline;
    if (!connected) return std::nullopt;
    return f_.generation;
}

// Takes no lock: callers already hold it, and locking this non-recursive mutex again would
// deadlock.
qint64 PathState::retryInterval() const {
    return f_.consecutiveFailures > 0 ? kAfterFailureMs : f_.value == Availability::online ? kWhileOnlineMs : kOtherwiseMs;
}

std::optional<quint64> PathState::beginRetry(qint64 now) {
    QMutexLocker l(&lock_);
    if (!f_.pathConnected || f_.inFlight || now - f_.lastProbe < retryInterval()) return std::nullopt;
    f_.inFlight = true;
    f_.lastProbe = now;
    // A retry keeps the path's generation; only a new path report raises it.
    return f_.generation;
}

std::optional<qint64> PathState::retryDueAt() const {
    QMutexLocker l(&lock_);
    if (!f_.pathConnected || f_.inFlight) return std::nullopt;
    return f_.lastProbe + retryInterval();
}

void PathState::finishProbe(quint64 generation, bool reachable) {
    QMutexLocker l(&lock_);
    // The in-flight test also drops a second answer for the same generation.
    if (!f_.pathConnected || !f_.inFlight || generation != f_.generation) return;
    f_.inFlight = false;
    if (reachable) {
        f_.value = Availability::online;
        f_.consecutiveFailures = 0;
    } else if (f_.value == Availability::online && f_.consecutiveFailures == 0) {
        // The value stays online and the next probe comes after 2000 ms instead of 60000. A second
        // failure then means offline, with the count back at 0 and retries every 10000 ms.
        f_.consecutiveFailures = 1;  // one failure is forgiven while online
    } else {
        f_.value = Availability::offline;
        f_.consecutiveFailures = 0;
    }
}

void PathState::update(Availability value) {
    QMutexLocker l(&lock_);
    f_.value = value;
}

void PathState::fallbackToOfflineIfUnknown() {
    QMutexLocker l(&lock_);
    // Only an open question is settled here, so an answer that came first survives. A running
    // probe is left alone and can still change the value.
    if (f_.value == Availability::unknown) f_.value = Availability::offline;
}

Availability PathState::snapshot() const {
    QMutexLocker l(&lock_);
    return f_.value;
}

PathState::Fields PathState::fields() const {
    QMutexLocker l(&lock_);
    return f_;
}

}  // namespace NetState
