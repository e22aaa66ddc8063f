/*
 * Tracks whether the service can be reached: path changes and health probes feed a PathState, and
 * offlineConfirmed() and online() read snapshots of it. A path change or a due retry may yield a
 * generation number, which starts a probe; the result goes back with the same number, and the
 * timer is then set for the next due time. start() sets up the monitor and timer once, on their
 * own thread. Account test mode has no retry timer and takes the path's answer without probing.
 */
#include "net/NetState.h"

#include "net/CloudHosts.h"
#include "platform/NetworkPath.h"
#include "net/ServiceProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <limits>
#include <mutex>

namespace NetState {

namespace {
constexpr double kProbeTimeoutSeconds = 3;

bool hasArgument(const char* flag) { return QCoreApplication::arguments().contains(QLatin1String(flag)); }

// The offline account check reads a separate state that onPath() and the probes never write.
PathState& active() { return hasArgument("--isolated-offline-account-check") ? isolatedState() : state(); }

// The thread of the path monitor, the retry timer and the probes.
QThread* netThread() {
    static QThread* thread = [] {
        auto* t = new QThread;  // runs until the process ends
        t->setObjectName(QStringLiteral("dovrin.net"));
        t->start();
        return t;
    }();
    return thread;
}

// The retry timer: set for the moment the next probe is due instead of ticking while none is, so
// an idle application is not woken for nothing. Lives on the net thread; absent in account test mode.
QTimer* retryTimer = nullptr;

// Due at 5000 with now() at 4200 waits 800 ms; an overdue probe is clamped to 0 and fires on the
// next event loop pass.
void scheduleRetry() {
    if (!retryTimer) return;
    const std::optional<qint64> due = state().retryDueAt();
    if (!due) return retryTimer->stop();
    retryTimer->start(int(std::clamp<qint64>(*due - now(), 0, std::numeric_limits<int>::max())));
}

QCoro::Task<void> probe(quint64 generation) {
    const bool reachable = co_await ServiceProbe::reachable(healthURL(), kProbeTimeoutSeconds, liveProbeTestPort().has_value());
    state().finishProbe(generation, reachable);
    scheduleRetry();
}

void startProbe(std::optional<quint64> generation) {
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without it,
    // so nothing waits here.
    if (generation) probe(*generation);
    scheduleRetry();
}

void onPath(bool connected) {
    if (accountTestMode()) return state().update(connected ? Availability::online : Availability::offline);
    startProbe(state().observePath(connected, now()));
}
}  // namespace

PathState& state() {
    static PathState s;
    return s;
}

PathState& isolatedState() {
    static PathState s;
    return s;
}

bool accountTestMode() { return qEnvironmentVariableIsSet("DADIDU_DADUZED_ODO"); }

std::optional<int> liveProbeTestPort() {
    static const std::optional<int> port = []() -> std::optional<int> {
        const QStringList args = QCoreApplication::arguments();
        const qsizetype at = args.indexOf(QStringLiteral("--isolated-live-path-check"));
        if (at < 0 || at + 1 >= args.size()) return std::nullopt;
        bool ok = false;
        const int value = args[at + 1].toInt(&ok, 10);
        if (!ok || value < 1 || value > 65535) return std::nullopt;
        return value;
    }();
    return port;
}

QUrl healthURL() {
    if (const auto port = liveProbeTestPort()) return QUrl(QStringLiteral("http://127.0.0.1:%1/health").arg(*port));
    // The leading slash replaces the web host's whole path instead of extending it.
    return CloudHosts::web().resolved(QUrl(QStringLiteral("/v1/health")));
}

// Milliseconds since the first call, comparable only within this process.
qint64 now() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

void start() {
    static std::once_flag once;
    std::call_once(once, [] {
        const bool monitor = !hasArgument("--isolated-offline-account-check");
        const bool retry = !accountTestMode();
        if (!monitor && !retry) return;
        auto* home = new QObject;
        home->moveToThread(netThread());
        // Runs on the net thread, where home now lives, because a QTimer must be started from the
        // thread it belongs to.
        QMetaObject::invokeMethod(home, [home, monitor, retry] {
            if (monitor) new NetworkPath(&onPath, home);
            if (retry) {
                retryTimer = new QTimer(home);
                retryTimer->setSingleShot(true);
                retryTimer->setTimerType(Qt::PreciseTimer);  // a coarse one may fire before the probe is due
                QObject::connect(retryTimer, &QTimer::timeout, home, [] { startProbe(state().beginRetry(now())); });
                scheduleRetry();
            }
        }, Qt::QueuedConnection);
    });
}

// While the state is unknown both this and online() are false, so one is not the opposite of the
// other.
bool offlineConfirmed() {
    start();
    return active().snapshot() == Availability::offline;
}

bool online() {
    start();
    return active().snapshot() == Availability::online;
}

// Can still return unknown, after the last attempt or a stop request; a stop is noticed only
// between sleeps.
QCoro::Task<Availability> waitForPath(PathState& path, int attempts, std::chrono::milliseconds delay,
                                      std::stop_token stop) {
    Availability value = path.snapshot();
    for (int i = 0; i < attempts && value == Availability::unknown && !stop.stop_requested(); ++i) {
        co_await QCoro::sleepFor(delay);
        value = path.snapshot();
    }
    co_return value;
}

QCoro::Task<void> waitForInitialPath() {
    start();
    // Waits at most about 2 s: 40 rounds of 50 ms.
    const Availability value = co_await waitForPath(state(), 40, std::chrono::milliseconds(50));
    if (value == Availability::unknown) state().fallbackToOfflineIfUnknown();
}

}  // namespace NetState
