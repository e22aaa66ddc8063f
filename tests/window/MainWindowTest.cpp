/*
 * Checks the main window's size rules, its closing and reopening, and the top bar with its
 * appearance switch. The home page's content height arrives through heightReport(), fitTarget()
 * turns such a height into a window height, and fitHomeWindow() applies it to a window. The frame
 * is kept in Prefs under frameKey as four numbers separated by spaces, and a new window must cope
 * with one that is too small, malformed or partly off the screen. Page and selection are shared
 * through MainModel.
 */
#include "window/MainWindow.h"

#include "account/Account.h"
#include "base/Appearance.h"
#include "base/Prefs.h"
#include "window/AppearanceToggle.h"
#include "window/IsolatedHome.h"
#include "window/MainModel.h"
#include "window/MainTopBar.h"
#include "window/MainView.h"
#include "window/TopTab.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MainWindow, FitTargetKeepsTheHomePageWithinTheScreen) {
    struct Case {
        double content;
        int chrome, maxHeight, minContent, expected;
    };
    // The top bar takes 52, so the first case is 700 + 52 + 28 = 780. In the second, 100 + 52 is
    // under the minimum of 600, which gives 600 + 28 = 628. Where the minimum and the screen
    // disagree, the screen's height wins.
    const Case cases[] = {
        {700, 28, 1400, 600, 780},     // content + top bar + chrome
        {100, 28, 1400, 600, 628},     // a short page: chrome + the smallest content
        {3000, 28, 1400, 600, 1400},   // taller than the screen: exactly its height
        {100, 28, 500, 600, 500},      // a screen smaller than the minimum
        {700, -5, 1400, 600, 752},     // negative chrome counts as none
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::fitTarget(c.content, c.chrome, c.maxHeight, c.minContent), c.expected) << c.content;
}

TEST(MainWindow, ARestoredFrameTooSmallIsRaisedToTheMinimum) {
    // Width and height are raised separately: here both grow, below only the height does, and a
    // size already large enough is left alone.
    EXPECT_EQ(MainWindow::fixedUpSize({800, 500}, 600), QSize(960, 600));
    EXPECT_EQ(MainWindow::fixedUpSize({1200, 500}, 600), QSize(1200, 600));
    EXPECT_EQ(MainWindow::fixedUpSize({1200, 900}, 600), QSize(1200, 900));
}

TEST(MainWindow, HeightReportsThatAreNoHeightAreIgnored) {
    IsolatedHome home;
    MainWindow main;
    main.show();
    // A good report comes first, so there is a stored height and a window size that the bad ones
    // could disturb.
    main.heightReport(700);
    const QSize before = main.window()->size();
    // NaN needs its own case because every ordered comparison with it is false, so a test like
    // "height <= 0" wouldn't catch it. Positive infinity would pass such a test as well.
    for (double bad : {0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        main.heightReport(bad);
        EXPECT_EQ(main.homeContentHeight(), 700.0) << bad;
        EXPECT_EQ(main.window()->size(), before) << bad;
    }
}

TEST(MainWindow, HomeHeightFitsOnlyOnTheHomePage) {
    IsolatedHome home;
    MainWindow main;
    main.show(MainPage::settings);
    const int screenHeight = main.window()->screen()->availableGeometry().height();
    const int before = main.window()->height();
    main.heightReport(5000);  // stored, but the settings page keeps its size
    EXPECT_EQ(main.homeContentHeight(), 5000.0);
    EXPECT_EQ(main.window()->height(), before);
    // The frame adds this much to the client height. The screen limit applies to the two together,
    // so it is measured here and must still be the same at the end.
    const int chrome = main.window()->frameGeometry().height() - main.window()->height();
    const int top = main.window()->geometry().top();
    // Called directly, this fits the window even while the settings page is open; the choice by
    // page belongs to heightReport().
    MainWindow::fitHomeWindow(main.window(), 5000);  // the whole screen, frame included
    EXPECT_EQ(main.window()->frameGeometry().height(), screenHeight);
    // The top edge must stay where it was, or the window would jump whenever its height is fitted.
    EXPECT_EQ(main.window()->geometry().top(), top);
    MainWindow::fitHomeWindow(main.window(), 10);
    EXPECT_EQ(main.window()->height(), MainView::minContentHeight());
    MainWindow::fitHomeWindow(main.window(), MainView::minContentHeight() + 100);
    // The 52 is the top bar, which comes on top of the content's height.
    EXPECT_EQ(main.window()->height(), MainView::minContentHeight() + 100 + 52);
    EXPECT_EQ(main.window()->frameGeometry().height() - main.window()->height(), chrome);
}

TEST(MainWindow, ClosingHidesAndKeepsThePageAndTheFrame) {
    IsolatedHome home;
    MainWindow main;
    main.show(MainPage::vocab);
    QWidget* window = main.window();
    window->resize(1000, 700);
    window->close();
    EXPECT_FALSE(main.visible());
    // The parts are x, y, width and height, so index 2 is the width set above.
    const QStringList saved = Prefs::store().value(MainWindow::frameKey).toString().split(' ');
    ASSERT_EQ(saved.size(), 4);
    EXPECT_EQ(saved[2], "1000");
    // Without an argument show() keeps the model's page, and the same widget must come back with
    // its size, not a new window.
    main.show();
    EXPECT_EQ(main.window(), window);
    EXPECT_EQ(main.model()->page(), MainPage::vocab);
    EXPECT_EQ(window->size(), QSize(1000, 700));
}

TEST(MainWindow, ASavedSmallFrameComesBackAtTheMinimumSize) {
    IsolatedHome home;
    // Signed in: the home page's short content fits the minimum (signed out, its prompt makes it taller).
    Account::shared().stage(License::Me{std::nullopt, "me@example.test", {}, {}, {}}, std::nullopt, std::nullopt);
    Prefs::store().setValue(MainWindow::frameKey, QStringLiteral("10 20 800 500"));
    MainWindow main;
    main.show();
    EXPECT_EQ(main.window()->size(), QSize(960, MainView::minContentHeight()));
    main.hide();
    // The shared account outlives this test, so the staged profile is taken away again.
    Account::shared().stage(std::nullopt, std::nullopt, std::nullopt);
    // One part that is no number spoils the whole frame: the width falls back to the default 1120,
    // though the other three parts could be read.
    Prefs::store().setValue(MainWindow::frameKey, QStringLiteral("10 20 huge 500"));
    MainWindow other;
    other.show();
    EXPECT_EQ(other.window()->width(), 1120);  // nonsense is ignored
}

// After a run on a larger screen the saved frame lies partly off this one: the window opens inside it.
TEST(MainWindow, AFrameSavedOnALargerScreenOpensInsideThisOne) {
    IsolatedHome home;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The corner lies 400 pixels short of the right edge and 300 short of the bottom, so a frame
    // of 1120 by 743 runs past both.
    Prefs::store().setValue(MainWindow::frameKey, QStringLiteral("%1 %2 1120 743").arg(area.right() - 400).arg(area.bottom() - 300));
    MainWindow main;
    main.show(MainPage::vocab);
    const QRect frame = main.window()->geometry();
    EXPECT_GE(frame.top(), area.top());
    EXPECT_LE(frame.bottom(), area.bottom());
    EXPECT_EQ(frame.left(), area.left());  // the window's minimum width is wider than this screen
    EXPECT_EQ(frame.height(), std::min(743, area.height()));
}

TEST(MainTopBar, TabsSwitchPagesAndShowTheSelection) {
    IsolatedHome home;
    MainModel model;
    MainTopBar bar(&model);
    EXPECT_TRUE(bar.tab(MainPage::home)->selected());
    // The model and the bar are checked together after the click; then the model is changed from
    // outside, and the selection must follow that too.
    QTest::mouseClick(bar.tab(MainPage::records), Qt::LeftButton);
    EXPECT_EQ(model.page(), MainPage::records);
    EXPECT_TRUE(bar.tab(MainPage::records)->selected());
    EXPECT_FALSE(bar.tab(MainPage::home)->selected());
    model.setPage(MainPage::settings);  // a page's own link
    EXPECT_TRUE(bar.tab(MainPage::settings)->selected());
}

TEST(MainTopBar, TwoPressesGoDarkThenLightAndTheAppFollows) {
    IsolatedHome home;
    // The stored choice and the appearance in force are set separately, so that the test starts
    // from light in both.
    Prefs::setAppearance(Appearance::light);
    Appearances::apply(Appearance::light);
    MainModel model;
    MainTopBar bar(&model);
    AppearanceToggle* toggle = bar.toggle();
    // The tip names what the next press will do, not the present state.
    EXPECT_EQ(toggle->toolTip(), "切换到深色");
    toggle->click();
    EXPECT_EQ(Prefs::appearance(), Appearance::dark);
    EXPECT_TRUE(Appearances::dark());
    EXPECT_EQ(toggle->toolTip(), "切换到浅色");
    toggle->click();
    EXPECT_EQ(Prefs::appearance(), Appearance::light);
    EXPECT_FALSE(Appearances::dark());
}

TEST(AppearanceToggle, SystemSitsOnTheMoonAndGoesLight) {
    EXPECT_EQ(AppearanceToggle::label(Appearance::system), "切换到浅色");
    // A press on system leads to light, and from then on presses alternate between dark and light.
    EXPECT_EQ(AppearanceToggle::next(Appearance::system), Appearance::light);
    EXPECT_EQ(AppearanceToggle::next(Appearance::dark), Appearance::light);
    EXPECT_EQ(AppearanceToggle::next(Appearance::light), Appearance::dark);
}
