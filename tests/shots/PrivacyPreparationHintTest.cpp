#include "shots/PrivacyPreparationHint.h"

#include "base/L.h"
#include "base/Toast.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

TEST(PrivacyPreparationHint, ShowsOnlyWhenTheWaitLastsAndLeavesWithIt) {
    QScreen* screen = QGuiApplication::primaryScreen();
    Toast::shared().hide();
    {   // A masked frame that arrives at once: no hint at all.
        PrivacyPreparationHint quick(screen);
        QTest::qWait(100);
        quick.finish();
        QTest::qWait(500);
        EXPECT_FALSE(Toast::shared().visible());
    }
    {   // A longer wait shows it until the figure is ready.
        PrivacyPreparationHint slow(screen);
        EXPECT_TRUE(QTest::qWaitFor([] { return Toast::shared().visible(); }, 10000));
        EXPECT_EQ(Toast::shared().text(), L("正在准备隐私遮挡，首次使用可能需要稍候…"));
        slow.finish();
        EXPECT_FALSE(Toast::shared().visible());
    }
    {   // Another message took its place meanwhile: that one stays.
        PrivacyPreparationHint replaced(screen);
        QTest::qWait(600);
        Toast::shared().show("别处的新消息", screen);
        replaced.finish();
        EXPECT_TRUE(Toast::shared().visible());
        Toast::shared().hide();
    }
}
