/*
 * Checks that the settings menu, the settings page and the stored preferences agree, whichever of
 * them is changed. Each test changes one side and reads the others straight away, without running
 * the event loop, so updates have to arrive synchronously.
 */
#include "app/SettingsMenu.h"

#include "app/LoginItem.h"
#include "base/L.h"
#include "base/Prefs.h"
#include "window/IsolatedHome.h"
#include "window/SettingsPage.h"

#include <QCheckBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {
// Members are built in this order: the isolated home comes before anything that reads preferences,
// and login before the menu that is built on it.
struct Menu {
    IsolatedHome home;
    LoginItem login{[] { return LoginItem::Status::notRegistered; }, [](bool) { return true; }};
    SettingsMenu menu{login};
    // The title depends on the recorded custom key, so the item is looked up afresh on each call.
    QAction* key(PointKey k) const { return menu.find(PointKeys::title(k, Prefs::customKey())); }
};
}  // namespace

TEST(SettingsMenu, TriggerKeysStayInStepWithTheSettingsPage) {
    Menu m;
    SettingsPage page;
    ASSERT_TRUE(m.key(PointKey::fn) && m.key(PointKey::leftOption) && m.key(PointKey::custom));
    EXPECT_TRUE(m.key(PointKey::leftOption)->isChecked());

    m.key(PointKey::leftOption)->trigger();  // unticked in the menu: the page follows at once
    EXPECT_FALSE(page.keyToggle(PointKey::leftOption)->isChecked());
    // The set began as fn and leftOption; taking leftOption out leaves fn alone.
    EXPECT_EQ(page.pointKeys(), PointKeySet{PointKey::fn});

    page.keyToggle(PointKey::fn)->click();  // unticked on the page: the menu follows at once
    EXPECT_FALSE(m.key(PointKey::fn)->isChecked());
    EXPECT_EQ(Prefs::store().value(Prefs::Key::pointKeys).toString(), "");
    EXPECT_EQ(page.keysFooter()->text(), L("一个都不勾就是关掉圈来讲。"));

    m.key(PointKey::custom)->trigger();  // no recorded key yet: still stored, under its plain name
    EXPECT_EQ(Prefs::pointKeys(), PointKeySet{PointKey::custom});
    EXPECT_EQ(m.key(PointKey::custom)->text(), L("自定义按键"));
    EXPECT_TRUE(page.keyToggle(PointKey::custom)->isChecked());
}

TEST(SettingsMenu, PickersFollowTheStoredSettings) {
    Menu m;
    m.menu.find(SettingsPage::keepTitle(30))->trigger();
    EXPECT_EQ(Prefs::keepDays(), 30);
    // Written straight to the preferences, past the menu: 0 selects the keep-forever item, and the
    // tick must leave 30 days.
    Prefs::setKeepDays(0);
    EXPECT_TRUE(m.menu.find(L("一直保存"))->isChecked());
    EXPECT_FALSE(m.menu.find(SettingsPage::keepTitle(30))->isChecked());
    Prefs::setAutoPaste(false);
    EXPECT_FALSE(m.menu.find(L("输入框有焦点时自动粘贴截图"))->isChecked());
}

TEST(SettingsMenu, LoginItemTroubleShowsTheSettingsItem) {
    IsolatedHome home;
    // The setter refuses every change, so the trigger below is sure to leave an error.
    LoginItem login{[] { return LoginItem::Status::notRegistered; }, [](bool) { return false; }};
    SettingsMenu menu(login);
    QAction* settings = menu.find(L("打开自启动文件夹"));
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->isVisible());
    menu.find(L("开机自动启动"))->trigger();
    EXPECT_TRUE(login.error().has_value());
    EXPECT_TRUE(settings->isVisible());
}
