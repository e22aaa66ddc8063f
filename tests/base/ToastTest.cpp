#include "base/Toast.h"

#include "support/ManualClock.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(Toast, ANewerMessageReplacesTheOlderAndOnlyItsOwnerCanRemoveIt) {
    ManualClock clock;
    Toast toast(clock);
    QScreen* screen = QGuiApplication::primaryScreen();
    toast.show("第一条", screen, 0.2);
    const auto first = toast.messageID();
    ASSERT_TRUE(first.has_value());
    toast.show("第二条", screen, 2);
    const auto second = toast.messageID();
    EXPECT_NE(first, second);
    EXPECT_EQ(toast.text(), "第二条");

    clock.advance(400);  // past the first message's time: it must not hide the second
    EXPECT_TRUE(toast.visible());
    toast.hide(*first);  // the first caller's message is gone already
    EXPECT_TRUE(toast.visible());

    // The second expires on its own, not a moment sooner, but keeps its identifier.
    clock.advance(1599);
    EXPECT_TRUE(toast.visible());
    clock.advance(1);
    EXPECT_FALSE(toast.visible());
    EXPECT_EQ(toast.messageID(), second);
    toast.show("第三条", nullptr);  // no screen: nothing changes
    EXPECT_EQ(toast.messageID(), second);
    toast.hide();
    EXPECT_FALSE(toast.messageID().has_value());
}

// The program's own clock hides a message once its time is up.
TEST(Toast, TheLiveClockHidesTheMessage) {
    Toast toast;
    toast.show("短暂", QGuiApplication::primaryScreen(), 0.05);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toast.visible(); }, 10000));
}

TEST(Toast, ClickThroughNeverFocusedAndCentredAboveTheBottom) {
    Toast toast;
    QScreen* screen = QGuiApplication::primaryScreen();
    QWidget* panel = nullptr;
    for (const QString& text : {QString("短"), QString("一条很长很长很长很长很长很长很长很长的消息")}) {
        toast.show(text, screen, 5);
        panel = toast.panel();
        ASSERT_NE(panel, nullptr);
        const QRect frame = screen->geometry();
        const QRect capsule = panel->geometry().adjusted(6, 6, -6, -6);
        EXPECT_LE(std::abs(capsule.center().x() - frame.center().x()), 1);
        EXPECT_EQ(frame.bottom() - capsule.bottom(), 36);
    }
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(panel->isActiveWindow());
    toast.hide();
}
