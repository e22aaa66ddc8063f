#pragma once
#include "agent/AgentAsk.h"

#include <qcoro/qcorotask.h>

#include <optional>

// Letting tasks on the GUI thread run while a family waits for them to get going.
namespace Yield {
// One turn of the event loop.
QCoro::Task<> once();
// The question's id as soon as one is pending, yielding at most `rounds` times; none when no
// question became pending.
QCoro::Task<std::optional<qint64>> untilPending(AgentAsk& ask, int rounds = 20);
}
