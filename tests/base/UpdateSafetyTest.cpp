/*
 * Follows work items through a shared count: begin hands out an identifier, end takes it back, and
 * idle holds once none is left. The functions work on state outside the test, so it first asserts
 * that nothing is already running.
 */
#include "base/UpdateSafety.h"

#include <gtest/gtest.h>

TEST(UpdateSafety, ItemsEndOneByOneAndRestartingRefusesNewWork) {
    ASSERT_TRUE(UpdateSafety::idle());
    const auto a = UpdateSafety::begin();
    const auto b = UpdateSafety::begin();
    ASSERT_TRUE(a && b);
    UpdateSafety::end(*a);
    EXPECT_FALSE(UpdateSafety::idle());  // ending one never releases another
    UpdateSafety::end(*a);               // twice is harmless
    EXPECT_EQ(UpdateSafety::count(), 1);
    UpdateSafety::end(QUuid::createUuid());
    EXPECT_EQ(UpdateSafety::count(), 1);

    // Restarting closes both ways in, begin and insert, while b stays counted until its own end.
    UpdateSafety::setRestarting(true);
    EXPECT_FALSE(UpdateSafety::begin().has_value());
    EXPECT_FALSE(UpdateSafety::insert(QUuid::createUuid()));
    EXPECT_EQ(UpdateSafety::count(), 1);  // work in flight is not interrupted
    UpdateSafety::end(*b);
    EXPECT_TRUE(UpdateSafety::idle());
    UpdateSafety::setRestarting(false);
    EXPECT_TRUE(UpdateSafety::begin().has_value());
}
