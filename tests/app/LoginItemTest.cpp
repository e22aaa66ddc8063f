/*
 * Runs LoginItem, and the row of controls built on it, against a desktop that is only a few
 * fields. Each test scripts those fields, acts through the item or a click, then compares the
 * item's status and error, or what the widgets show, with the state the desktop really holds.
 */
#include "app/LoginItem.h"

#include "base/L.h"
#include "app/LoginItemControl.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
using Status = LoginItem::Status;

// A desktop whose registration the test scripts.
struct FakeDesktop {
    Status status = Status::notRegistered;
    bool fails = false;
    bool ignores = false;  // reports success but changes nothing
    int calls = 0;

    // Both lambdas capture this, so the item sees the fields as they are at each call: a test can
    // script the next answer after the item is made. The desktop must therefore outlive the item
    // and stay where it is.
    LoginItem item() {
        return LoginItem([this] { return status; }, [this](bool on) {
            ++calls;
            if (fails) return false;
            if (!ignores) status = on ? Status::enabled : Status::notRegistered;
            return true;
        });
    }
};
}  // namespace

TEST(LoginItem, TurningOnAndOff) {
    FakeDesktop desktop;
    LoginItem item = desktop.item();
    QSignalSpy changed(&item, &LoginItem::changed);
    item.setEnabled(true);
    EXPECT_TRUE(item.selected());
    EXPECT_FALSE(item.error());
    item.setEnabled(false);
    EXPECT_EQ(item.status(), Status::notRegistered);
    EXPECT_EQ(desktop.calls, 2);
    EXPECT_GE(changed.size(), 2);
}

TEST(LoginItem, WaitingForApprovalReadsOnAndIsNotRegisteredAgain) {
    FakeDesktop desktop;
    desktop.status = Status::requiresApproval;
    LoginItem item = desktop.item();
    EXPECT_TRUE(item.selected());
    EXPECT_TRUE(item.needsApproval());
    item.setEnabled(true);
    // Pending approval already counts as selected, so switching on again must not reach the
    // setter.
    EXPECT_EQ(desktop.calls, 0);
    EXPECT_FALSE(item.error());
}

TEST(LoginItem, FailuresLeaveTheRealStateAndSaySo) {
    FakeDesktop desktop;
    desktop.fails = true;
    LoginItem item = desktop.item();
    item.setEnabled(true);
    EXPECT_FALSE(item.selected());
    EXPECT_EQ(item.error(), L("无法更改开机启动设置，请检查自启动文件夹后重试。"));

    desktop.fails = false;
    // The setter now returns true while status stays notRegistered, so this error can only come
    // from reading the status back after the call.
    desktop.ignores = true;
    item.setEnabled(true);
    EXPECT_EQ(item.error(), L("开机启动设置尚未生效，请检查自启动文件夹后重试。"));

    // An unchanged status keeps the error; a changed one clears it.
    item.refresh();
    EXPECT_TRUE(item.error());
    desktop.status = Status::enabled;
    item.refresh();
    EXPECT_FALSE(item.error());
}

TEST(LoginItemControl, ShowsNotesAndTheButtonOnlyWhenNeeded) {
    FakeDesktop desktop;
    LoginItem item = desktop.item();
    LoginItemControl quiet(item, false);
    quiet.show();
    EXPECT_FALSE(quiet.toggle()->isChecked());
    EXPECT_FALSE(quiet.approvalNote()->isVisible());
    EXPECT_FALSE(quiet.errorNote()->isVisible());
    EXPECT_FALSE(quiet.settingsButton()->isVisible());

    desktop.fails = true;
    quiet.toggle()->click();  // the user turns it on; the desktop refuses
    // The click itself ticks the box, so after a refusal the control has to set it back to the
    // real status.
    EXPECT_FALSE(quiet.toggle()->isChecked());
    EXPECT_TRUE(quiet.errorNote()->isVisible());
    EXPECT_EQ(quiet.errorNote()->text(), L("无法更改开机启动设置，请检查自启动文件夹后重试。"));
    int opened = 0;
    quiet.openSettings = [&] { ++opened; };
    ASSERT_TRUE(quiet.settingsButton()->isVisible());
    quiet.settingsButton()->click();
    EXPECT_EQ(opened, 1);

    // Approval pending: on, with the note and the button; showing the row re-reads the status.
    desktop.status = Status::requiresApproval;
    // Shares the item with the first control, so it starts with the error of the refused click
    // still set.
    LoginItemControl explained(item, true);
    explained.show();
    EXPECT_TRUE(explained.toggle()->isChecked());
    EXPECT_TRUE(explained.approvalNote()->isVisible());
    EXPECT_FALSE(explained.errorNote()->isVisible());  // the changed status cleared the error
    EXPECT_TRUE(explained.settingsButton()->isVisible());
}
