#include "shots/ShotWindow.h"

#include <gtest/gtest.h>

TEST(ShotWindow, RoundedMaskLeavesTheCornersOut) {
    const QRegion mask = ShotWindow::roundedMask({320, 180}, 18);
    for (const QPoint corner : {QPoint(0, 0), QPoint(319, 0), QPoint(0, 179), QPoint(319, 179), QPoint(3, 3)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    for (const QPoint inside : {QPoint(160, 0), QPoint(0, 90), QPoint(160, 90), QPoint(319, 90), QPoint(18, 18)})
        EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();
    EXPECT_EQ(ShotWindow::roundedMask({320, 180}, 0), QRegion(0, 0, 320, 180));
}
