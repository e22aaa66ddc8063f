#pragma once
// The network-availability state machine: one record under one lock, changed only through the
// operations below, which take the current time from the caller so checks can drive them directly.
#include <QMutex>
#include <QtGlobal>

#include <limits>
#include <optional>

namespace NetState {

enum class Availability { unknown, online, offline };

class PathState {
public:
    // Times are milliseconds on a monotonic clock (NetState::now()).
    static constexpr qint64 distantPast = std::numeric_limits<qint64>::min() / 2;

    // A new network path: the generation to probe when it is usable.
    std::optional<quint64> observePath(bool connected, qint64 now);
    // The generation to probe when a retry is due now.
    std::optional<quint64> beginRetry(qint64 now);
    // When beginRetry() will next give a probe; nothing while no path is connected or a probe runs
    // (a path report or the probe's answer changes that).
    std::optional<qint64> retryDueAt() const;
    // The answer of the probe of `generation`; ignored for a path that has since changed.
    void finishProbe(quint64 generation, bool reachable);
    void update(Availability value);
    void fallbackToOfflineIfUnknown();
    Availability snapshot() const;

    // Everything at once, for checks that watch the machine settle.
    struct Fields {
        Availability value = Availability::unknown;
        bool pathConnected = false;
        quint64 generation = 0;
        bool inFlight = false;
        int consecutiveFailures = 0;
        qint64 lastProbe = distantPast;
    };
    Fields fields() const;

private:
    qint64 retryInterval() const;
    mutable QMutex lock_;
    Fields f_;
};

}  // namespace NetState
