/*
 * Two checks of the network state. One polls the process-wide NetState until path and probe have
 * settled; the other drives a fresh private PathState through a single observe, probe, finish
 * cycle. Both print the resulting mode on a line of its own.
 */
#include "checks/NetPathCheck.h"

#include "net/NetState.h"
#include "net/ServiceProbe.h"

#include <QTextStream>
#include <qcoro/qcorotimer.h>

namespace {
// Together with kPause this sets the time limit: 80 reads × 100 ms = 8 s.
constexpr int kReads = 80;
constexpr std::chrono::milliseconds kPause(100);

// mode() prints whatever is not online as offline, so an unknown value must be kept out here.
bool settled(const NetState::PathState::Fields& f) {
    return f.pathConnected && !f.inFlight && f.value != NetState::Availability::unknown;
}

const char* mode(NetState::Availability a) { return a == NetState::Availability::online ? "mode=online" : "mode=offline"; }
}

namespace NetPathCheck {

QCoro::Task<int> livePath(QTextStream& out) {
    NetState::start();
    for (int read = 0; read < kReads; ++read) {
        const auto f = NetState::state().fields();
        if (settled(f)) {
            out << "path=connected\n" << mode(f.value) << "\n";
            out.flush();
            co_return 0;
        }
        co_await QCoro::sleepFor(kPause);
    }
    out << "FAIL: path or probe did not settle\n";
    out.flush();
    co_return 3;
}

QCoro::Task<int> serviceProbe(QUrl health, QTextStream& out) {
    NetState::PathState fresh;
    // The generation ties the probe's answer to this path observation, so finishProbe needs it;
    // without one there is nothing to finish.
    const auto generation = fresh.observePath(true, NetState::now());
    if (!generation) co_return 3;
    const bool reachable = co_await ServiceProbe::reachable(health, 3, true);
    fresh.finishProbe(*generation, reachable);
    out << (reachable ? "reachable=true\n" : "reachable=false\n") << mode(fresh.snapshot()) << "\n";
    out.flush();
    co_return 0;
}

}  // namespace NetPathCheck
