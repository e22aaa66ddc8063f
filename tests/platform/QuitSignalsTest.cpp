#include "platform/QuitSignals.h"

#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <unistd.h>

// The quit runs later, on the event loop, never inside the signal handler; the process lives on.
TEST(QuitSignals, ATermSignalQuitsThroughTheEventLoop) {
    static std::atomic<int> quits{0};
    QuitSignals::install([] { ++quits; }, 60);
    raise(SIGTERM);
    EXPECT_EQ(quits, 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return quits == 1; }, 10000));
    alarm(0);  // the grace deadline the signal armed
}
