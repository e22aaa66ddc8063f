#include "net/NetState.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

using NetState::Availability;
using NetState::PathState;

namespace {
constexpr qint64 T = 1'000'000;
constexpr qint64 s = 1000;
}

TEST(PathState, AFreshStateDoesNotKnow) {
    PathState p;
    EXPECT_EQ(p.snapshot(), Availability::unknown);
    EXPECT_FALSE(p.beginRetry(T));  // no path yet
}

TEST(PathState, FirstProbeDecides) {
    PathState p;
    const auto g = p.observePath(true, T);
    ASSERT_TRUE(g);
    EXPECT_EQ(p.snapshot(), Availability::unknown);
    p.finishProbe(*g, false);
    EXPECT_EQ(p.snapshot(), Availability::offline);

    PathState q;
    q.finishProbe(*q.observePath(true, T), true);
    EXPECT_EQ(q.snapshot(), Availability::online);
    EXPECT_FALSE(q.observePath(false, T));
    EXPECT_EQ(q.snapshot(), Availability::offline);
}

TEST(PathState, OfflineRetriesEveryTenSeconds) {
    PathState p;
    p.finishProbe(*p.observePath(true, T), false);
    EXPECT_FALSE(p.beginRetry(T + 9 * s));
    const auto g = p.beginRetry(T + 11 * s);
    ASSERT_TRUE(g);
    EXPECT_FALSE(p.beginRetry(T + 30 * s));  // one probe in flight at a time
    p.finishProbe(*g, true);
    EXPECT_EQ(p.snapshot(), Availability::online);
}

TEST(PathState, OnlineForgivesOneFailure) {
    PathState p;
    p.finishProbe(*p.observePath(true, T), true);
    EXPECT_FALSE(p.beginRetry(T + 30 * s));
    auto g = p.beginRetry(T + 61 * s);
    ASSERT_TRUE(g);
    p.finishProbe(*g, false);
    EXPECT_EQ(p.snapshot(), Availability::online);
    EXPECT_EQ(p.fields().consecutiveFailures, 1);
    EXPECT_FALSE(p.beginRetry(T + 62 * s));
    g = p.beginRetry(T + 63 * s);
    ASSERT_TRUE(g);
    p.finishProbe(*g, false);
    EXPECT_EQ(p.snapshot(), Availability::offline);
    EXPECT_EQ(p.fields().consecutiveFailures, 0);
}

TEST(PathState, ARetryExactlyAtTheIntervalIsDue) {
    PathState p;
    p.finishProbe(*p.observePath(true, T), false);
    EXPECT_TRUE(p.beginRetry(T + 10 * s));
}

TEST(PathState, StaleProbesChangeNothing) {
    PathState p;
    const auto old = p.observePath(true, T);
    p.observePath(false, T + s);
    p.finishProbe(*old, true);
    EXPECT_EQ(p.snapshot(), Availability::offline);

    PathState q;
    const auto first = q.observePath(true, T);
    const auto second = q.observePath(true, T + s);
    q.finishProbe(*first, false);
    EXPECT_EQ(q.snapshot(), Availability::unknown);
    q.finishProbe(*second, true);
    EXPECT_EQ(q.snapshot(), Availability::online);
}

TEST(PathState, UpdateAndFallback) {
    PathState p;
    p.update(Availability::offline);
    p.update(Availability::online);
    p.fallbackToOfflineIfUnknown();
    EXPECT_EQ(p.snapshot(), Availability::online);
    PathState q;
    q.fallbackToOfflineIfUnknown();
    EXPECT_EQ(q.snapshot(), Availability::offline);
    // A probe still in flight can set the answer afterwards.
    PathState r;
    const auto g = r.observePath(true, T);
    r.fallbackToOfflineIfUnknown();
    r.finishProbe(*g, true);
    EXPECT_EQ(r.snapshot(), Availability::online);
}

TEST(PathState, WaitingReturnsTheFirstAnswerOrGivesUp) {
    PathState p;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(QCoro::waitFor(NetState::waitForPath(p, 3, std::chrono::milliseconds(20))), Availability::unknown);
    EXPECT_GE(t.elapsed(), 55);
    EXPECT_EQ(p.snapshot(), Availability::unknown);
    EXPECT_EQ(QCoro::waitFor(NetState::waitForPath(p, 0, std::chrono::milliseconds(20))), Availability::unknown);
    p.update(Availability::offline);
    t.restart();
    EXPECT_EQ(QCoro::waitFor(NetState::waitForPath(p, 40, std::chrono::milliseconds(50))), Availability::offline);
    EXPECT_LT(t.elapsed(), 1000);  // at once: well before forty tries' two seconds
}

// The retry timer is set for this moment: the first at which beginRetry gives a probe, and never
// while no probe can start.
TEST(PathState, TheNextRetryIsDueExactlyWhenBeginRetryWouldProbe) {
    PathState p;
    EXPECT_FALSE(p.retryDueAt());  // no path
    auto g = p.observePath(true, T);
    EXPECT_FALSE(p.retryDueAt());  // its first probe runs
    p.finishProbe(*g, false);
    EXPECT_EQ(p.retryDueAt(), T + 10 * s);  // offline
    EXPECT_FALSE(p.beginRetry(*p.retryDueAt() - 1));
    g = p.beginRetry(*p.retryDueAt());
    ASSERT_TRUE(g);
    p.finishProbe(*g, true);
    EXPECT_EQ(p.retryDueAt(), T + 10 * s + 60 * s);  // online
    g = p.beginRetry(T + 70 * s);
    p.finishProbe(*g, false);
    EXPECT_EQ(p.retryDueAt(), T + 72 * s);  // one failure forgiven, checked again soon
    p.observePath(false, T + 71 * s);
    EXPECT_FALSE(p.retryDueAt());  // no path again
}
