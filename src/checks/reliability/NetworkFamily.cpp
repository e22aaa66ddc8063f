// The network-availability state machine driven by hand on private instances: the start-up wait,
// late reports, probes of a new path, retry intervals, the two-failure rule and probe generations.
#include "checks/reliability/ReliabilityRun.h"
#include "net/NetState.h"

namespace {
using NetState::Availability;
using NetState::PathState;
using std::chrono::milliseconds;

constexpr qint64 t0 = 1'000'000;  // ms on the machine's clock
constexpr qint64 at(int seconds) { return t0 + qint64(seconds) * 1000; }

constexpr milliseconds shortDelay(1);
constexpr milliseconds startupDelay(50);

// A wait that is cancelled as soon as it has started.
QCoro::Task<Availability> cancelledWait(PathState& state) {
    std::stop_source stop;
    auto wait = NetState::waitForPath(state, 40, startupDelay, stop.get_token());
    stop.request_stop();
    co_return co_await wait;
}

QCoro::Task<> startup(ReliabilityRun& run) {
    PathState s0, s1, s2;
    run.check(s0.snapshot() == Availability::unknown, "cold start waits for an observed network path");
    const Availability waited = co_await NetState::waitForPath(s1, 3, shortDelay);
    run.check(waited == Availability::unknown, "cold start timeout preserves unknown state");
    s1.fallbackToOfflineIfUnknown();
    run.check(s1.snapshot() == Availability::offline, "unresolved startup enables local offline mode");
    s1.update(Availability::online);
    run.check(s1.snapshot() == Availability::online, "late online report restores normal mode");
    s1.fallbackToOfflineIfUnknown();
    run.check(s1.snapshot() == Availability::online, "timeout fallback never overwrites a concurrent online report");
    const Availability cancelled = co_await cancelledWait(s2);
    run.check(cancelled == Availability::unknown && s2.snapshot() == Availability::unknown,
              "cancelled startup wait does not invent a path result");
    s1.update(Availability::offline);
    const Availability late = co_await NetState::waitForPath(s1, 3, shortDelay);
    run.check(late == Availability::offline, "late offline report replaces unknown state");
    s0.update(Availability::offline);
    run.check(s0.snapshot() == Availability::offline, "reported offline path is captured");
    s0.update(Availability::online);
    run.check(s0.snapshot() == Availability::online, "network path recovery replaces offline state");
    s0.update(Availability::offline);
    run.check(s0.snapshot() == Availability::offline, "later disconnection replaces online state");
}

// Probes on a new connected path (instance A). A step that gets no generation where one is due
// reports FAIL for every check that needed it.
void probes(ReliabilityRun& run, PathState& a) {
    const auto g1 = a.observePath(true, at(0));
    run.check(g1 && a.snapshot() == Availability::unknown, "connected path waits for service probe");
    if (g1) a.finishProbe(*g1, false);
    run.check(g1 && a.snapshot() == Availability::offline, "connected path with unreachable service enables offline mode");
    run.check(!a.beginRetry(at(9)), "offline service probe is rate limited");
    const auto g = a.beginRetry(at(11));
    if (g) a.finishProbe(*g, true);
    run.check(g && a.snapshot() == Availability::online, "successful service retry restores online mode");
}

// Generations on instance A, online since its last retry: a probe counts only for its own path.
void generations(ReliabilityRun& run, PathState& a) {
    run.check(!a.beginRetry(at(30)), "online service probe is rate limited");
    const auto g72 = a.beginRetry(at(72));
    a.observePath(false, at(73));
    if (g72) a.finishProbe(*g72, true);
    run.check(g72 && a.snapshot() == Availability::offline, "late probe cannot override a newer disconnected path");
    const auto g74 = a.observePath(true, at(74));
    if (g72) a.finishProbe(*g72, false);
    run.check(g72 && g74 && a.snapshot() == Availability::unknown, "stale probe cannot override a newer pending path");
    if (g74) a.finishProbe(*g74, true);
    run.check(g74 && a.snapshot() == Availability::online, "new path probe may restore online mode");
}

// The two-failure rule (instance B): one failure while online is forgiven, the second is not.
void twoFailures(ReliabilityRun& run) {
    PathState b;
    const auto first = b.observePath(true, at(0));
    if (first) b.finishProbe(*first, true);
    const auto retry = b.beginRetry(at(61));
    if (retry) b.finishProbe(*retry, false);
    run.check(first && retry && b.snapshot() == Availability::online, "one transient service failure preserves online mode");
    run.check(!b.beginRetry(at(62)), "failed service probe waits before retry");
    const auto again = b.beginRetry(at(63));
    if (again) b.finishProbe(*again, false);
    run.check(again && b.snapshot() == Availability::offline, "repeated service failure enables offline mode");
}

}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> network(ReliabilityRun& run) {
    co_await startup(run);
    PathState a;
    probes(run, a);
    twoFailures(run);
    generations(run, a);
}
}
