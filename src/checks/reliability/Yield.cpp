/*
 * Hands control back to the event loop through zero-length timers, and polls a question's pending
 * id between such turns.
 */
#include "checks/reliability/Yield.h"

#include <qcoro/qcorotimer.h>

namespace Yield {

QCoro::Task<> once() { co_await QCoro::sleepFor(std::chrono::milliseconds(0)); }

QCoro::Task<std::optional<qint64>> untilPending(AgentAsk& ask, int rounds) {
    for (int round = 0; round < rounds && !ask.pendingID(); ++round) co_await once();
    co_return ask.pendingID();
}

}
