// The secondary windows close with Esc and with Ctrl+W, as desktop users expect, and open inside the
// screen.
#include "account/AccountWindow.h"
#include "base/Offscreen.h"
#include "history/RecoverySheet.h"
#include "onboarding/HelpWindow.h"
#include "updates/VersionHistoryWindow.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// Opens every window once per key, so each shortcut has to close a window that is really open and
// active.
TEST(SecondaryWindows, EscAndCtrlWCloseEach) {
    Offscreen::active = true;  // no account refresh from the account window
    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } windows[] = {
        {"help", [] { HelpWindow::shared().show(); return HelpWindow::shared().window(); }},
        {"version history", [] { VersionHistoryWindow::shared().show(); return VersionHistoryWindow::shared().window(); }},
        {"account", [] { AccountWindow::shared().show(); return AccountWindow::shared().window(); }},
        {"recovery sheet", [] { return static_cast<QWidget*>(RecoverySheet::open(std::nullopt, nullptr)); }},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& w : windows) {
        for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
            // A window may be deleted when it closes; QPointer then turns null, which the last
            // check accepts just as it accepts a hidden window.
            QPointer<QWidget> window = w.open();
            ASSERT_TRUE(window) << w.name;
            ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << w.name;
            // A window wider than the available area can't lie inside it, so only those that fit
            // in width are held to this.
            EXPECT_TRUE(area.contains(window->geometry()) || window->width() > area.width()) << w.name;
            // Keys go to the focused child, as real typing does, so a field that kept Esc or
            // Ctrl+W for itself would show up here. Without a focused widget the window gets them.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window.data();
            QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
            QApplication::processEvents();
            EXPECT_TRUE(!window || !window->isVisible()) << w.name << " stayed open after " << QKeySequence(keys).toString().toStdString();
        }
    }
    Offscreen::active = false;
}
