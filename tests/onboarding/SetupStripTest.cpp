/*
 * Checks the two compact setup reminders, the strip that counts open steps and the banner that
 * lists missing permissions, along with the trigger key names they show. Both widgets follow a
 * Setup object: a test publishes flags and reads the texts straight afterwards, with no event loop
 * in between. Key names come from the global preferences, which the fixture opens in a temporary
 * folder.
 */
#include "onboarding/SetupBanner.h"
#include "onboarding/SetupStrip.h"
#include "onboarding/Setup.h"

#include "base/Prefs.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class SetupStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Prefs::store().open(dir.path() + "/Dovrin/prefs.json");
    }
    QTemporaryDir dir;
};

::Setup::Probes everything(bool good) {
    ::Setup::Probes p;
    // One switch drives accessibility, folder access and microphone together; the remaining point
    // conditions are always met.
    p.accessibility = [good] { return good; };
    p.desktopFolder = [] { return QString(); };
    p.canList = [good](const QString&) { return good; };
    p.keysChosen = [] { return true; };
    p.x11Session = [] { return true; };
    p.xinput2 = [] { return true; };
    p.microphone = [good] { return good; };
    return p;
}
}

TEST_F(SetupStripTest, TriggerKeysTable) {
    CustomKey mouse{CustomKey::Kind::mouse, 3, 0, {}};
    CustomKey leftAlt{CustomKey::Kind::modifier, 58, 0, {}};  // the left Option key again
    CustomKey unknownModifier{CustomKey::Kind::modifier, 9999, 0, {}};
    struct Case {
        const char* name;
        PointKeySet keys;
        std::optional<CustomKey> custom;
        QString label;
    };
    const Case cases[] = {
        {"none chosen", {}, std::nullopt, ""},
        {"left Option", {PointKey::leftOption}, std::nullopt, "Alt"},
        {"fn and left Option", {PointKey::fn, PointKey::leftOption}, std::nullopt, "Fn 或 Alt"},
        {"custom, nothing recorded", {PointKey::custom}, std::nullopt, "自定义键"},
        {"custom mouse button", {PointKey::custom}, mouse, "鼠标键"},
        {"a duplicate label once", {PointKey::leftOption, PointKey::custom}, leftAlt, "Alt"},
        {"an unknown modifier", {PointKey::custom}, unknownModifier, "?"},
    };
    for (const Case& c : cases) {
        // Both settings are written for each case, so a custom key from one row cannot leak into
        // the next.
        Prefs::setPointKeys(c.keys);
        Prefs::setCustomKey(c.custom);
        EXPECT_EQ(SetupStrip::triggerKeys(), c.label) << c.name;
        // triggerKeys is empty when no key is chosen, while keyLabel then falls back to Alt, so a
        // sentence built with it always names a key.
        EXPECT_EQ(SetupStrip::keyLabel(), c.label.isEmpty() ? QString("Alt") : c.label) << c.name;
    }
}

TEST_F(SetupStripTest, StripCountsOpenStepsAndDisablesTry) {
    QWidget host;
    ::Setup setup(everything(true));
    // All flags are good but nothing was tried yet, so the trial is the one step left.
    setup.publish({true, true, true, true});
    auto* strip = new SetupStrip(setup, false, &host);
    // The host is never shown, so isVisible would be false either way; isHidden tells what the
    // strip itself decided.
    EXPECT_FALSE(strip->isHidden());
    EXPECT_EQ(strip->findChild<QLabel*>()->text(), "还差 1 步");
    const auto buttons = strip->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "试一次：按住 Alt 指着屏幕说");
    EXPECT_FALSE(buttons[0]->isEnabled());
    strip->setTried(true);
    EXPECT_TRUE(strip->isHidden());
    setup.publish({false, false, true, false});
    // Accessibility, point and desktop are open again while the trial stays done, which makes
    // three, and the hidden strip updates its text.
    EXPECT_EQ(strip->findChild<QLabel*>()->text(), "还差 3 步");
    for (QPushButton* b : strip->findChildren<QPushButton*>()) EXPECT_NE(b->text(), "关掉截图右下角的小预览");
}

TEST_F(SetupStripTest, BannerRowsFollowTheMissingFlags) {
    QWidget host;
    ::Setup setup(everything(true));
    auto* banner = new SetupBanner(setup, &host);
    // Nothing was measured or published yet, and Setup counts as all good until then.
    EXPECT_TRUE(banner->isHidden());
    setup.publish({false, true, true, false});
    EXPECT_FALSE(banner->isHidden());
    EXPECT_EQ(banner->rows(), (QStringList{"要截完自动贴进输入框，需要打开桌面的辅助功能总线",
                                           "「圈来讲」要能截屏和录音：需要 X11 会话和麦克风"}));
    setup.publish({true, true, true, true});
    EXPECT_TRUE(banner->isHidden());
}
