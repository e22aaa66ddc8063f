#include "platform/Accessibility.h"

#include "platform/MainThread.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace {
// Ms on the monotonic clock by which this thread's questions must end; none below zero.
thread_local qint64 deadlineMs = -1;
qint64 nowMs() { return QDeadlineTimer::current().deadline(); }
}  // namespace

Accessibility::Deadline::Deadline(int ms) : outer_(deadlineMs) {
    const qint64 mine = nowMs() + std::max(ms, 0);
    deadlineMs = outer_ < 0 ? mine : std::min(outer_, mine);
}

Accessibility::Deadline::~Deadline() { deadlineMs = outer_; }

int Accessibility::waitLimitMs() {
    qint64 limit = onMainThread() ? mainThreadMs : timeoutMs;
    if (deadlineMs >= 0) limit = std::min(limit, deadlineMs - nowMs());
    return int(std::max<qint64>(limit, 0));
}
