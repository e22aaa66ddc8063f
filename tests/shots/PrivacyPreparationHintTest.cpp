#include "shots/PrivacyPreparationHint.h"

#include "base/L.h"
#include "base/Toast.h"
#include "support/ManualClock.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(PrivacyPreparationHint, ShowsOnlyWhenTheWaitLastsAndLeavesWithIt) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ManualClock clock;
    Toast::shared().hide();
    {   // A masked frame that arrives in time: no hint at all, then or later.
        PrivacyPreparationHint quick(screen, clock);
        clock.advance(PrivacyPreparationHint::delayMs - 1);
        EXPECT_FALSE(Toast::shared().visible());
        quick.finish();
        clock.advance(1000);
        EXPECT_FALSE(Toast::shared().visible());
    }
    {   // A longer wait shows it until the figure is ready.
        PrivacyPreparationHint slow(screen, clock);
        clock.advance(PrivacyPreparationHint::delayMs);
        EXPECT_TRUE(Toast::shared().visible());
        EXPECT_EQ(Toast::shared().text(), L("正在准备隐私遮挡，首次使用可能需要稍候…"));
        slow.finish();
        EXPECT_FALSE(Toast::shared().visible());
    }
    {   // Another message took its place meanwhile: that one stays.
        PrivacyPreparationHint replaced(screen, clock);
        clock.advance(600);
        Toast::shared().show("别处的新消息", screen);
        replaced.finish();
        EXPECT_TRUE(Toast::shared().visible());
        Toast::shared().hide();
    }
}

// In the program the hint waits on the real clock.
TEST(PrivacyPreparationHint, TheLiveClockShowsIt) {
    Toast::shared().hide();
    PrivacyPreparationHint slow(QGuiApplication::primaryScreen());
    EXPECT_TRUE(QTest::qWaitFor([] { return Toast::shared().visible(); }, 10000));
    slow.finish();
    EXPECT_FALSE(Toast::shared().visible());
}
