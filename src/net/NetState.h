#pragma once
// Whether the application is online, offline or does not know yet. A usable network path is not
// enough: online needs an answer from the service's health endpoint. A path monitor, a probe after
// each path change and a 2-second retry timer run on the "dovrin.net" thread for the life of the
// process; everything else reads the answer through the two flags.
#include "net/PathState.h"

#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <stop_token>

namespace NetState {

PathState& state();
// Read by the flags instead of state() in the isolated offline-account check; that check sets it.
PathState& isolatedState();

// DADIDU_DADUZED_ODO is set: the path report is the answer, nothing is probed.
bool accountTestMode();
// The port after "--isolated-live-path-check", when it is 1 to 65535.
std::optional<int> liveProbeTestPort();
// "/v1/health" on the web host, or "http://127.0.0.1:<port>/health" with a test port.
QUrl healthURL();
// The monotonic clock the state machine runs on, in milliseconds.
qint64 now();

// Starts the machinery once; later calls do nothing.
void start();
bool offlineConfirmed();
bool online();
// Waits up to 2 s for a first answer; none (and not cancelled) means offline.
QCoro::Task<void> waitForInitialPath();
// The first known answer within `attempts` sleeps of `delay`, else the answer as it stands; a stop
// request ends the wait after the current sleep, with the answer as it stands.
QCoro::Task<Availability> waitForPath(PathState& path, int attempts, std::chrono::milliseconds delay,
                                      std::stop_token stop = {});

}  // namespace NetState
