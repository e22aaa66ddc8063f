/*
 * Checks the parts of the account window that the user sees: its height, the avatar letter and the
 * sign-in prompt. The height and letter tests call static functions with plain values and need
 * neither window nor service. The prompt test stages states on a local account and reads them
 * back, first through the heading, then through the labels of a shown view.
 */
#include "AccountFixture.h"
#include "account/Account.h"
#include "account/AccountAvatar.h"
#include "account/AccountView.h"
#include "account/AccountWindow.h"
#include "account/WelcomeView.h"

#include <QLabel>
#include <QPushButton>

namespace {

TEST(AccountWindowSize, StartsAtTheScreenLimitAndOnlyGrows) {
    // The height is 40 less than the screen, but at most 684: 600 gives 560, while 1400 or an
    // unknown screen gives 684.
    EXPECT_EQ(AccountWindow::initialHeight(600), 560);
    EXPECT_EQ(AccountWindow::initialHeight(1400), 684);
    EXPECT_EQ(AccountWindow::initialHeight(std::nullopt), 684);
    // Content 800 on a 900 screen: the screen limit; content that shrinks keeps the window.
    EXPECT_EQ(AccountWindow::fittedHeight(800, 28, 684, 900), 860);
    EXPECT_EQ(AccountWindow::fittedHeight(300, 28, 684, 900), std::nullopt);
    EXPECT_EQ(AccountWindow::fittedHeight(593, 28, 684, 900), std::nullopt) << "within 1 pt: unchanged";
    // 594 leads to 686, which is 2 above the current 684. By the same step 593 would lead to 685,
    // only 1 above, so the window is left alone.
    EXPECT_EQ(AccountWindow::fittedHeight(594, 28, 684, 900), 686);
}

TEST(AccountAvatarText, FirstLetterOfNameElseAddress) {
    EXPECT_EQ(AccountAvatar::initial(std::nullopt, "ann@example.test"), "A");
    // An empty name counts as no name.
    EXPECT_EQ(AccountAvatar::initial(QString(""), "bob@example.test"), "B");
    EXPECT_EQ(AccountAvatar::initial(QString("王小明"), "x@example.test"), "王");
    // This letter takes two UTF-16 units in a QString; cutting after one would leave half a
    // character.
    EXPECT_EQ(AccountAvatar::initial(QString("𝒜lice"), "x@example.test"), "𝒜");
    EXPECT_EQ(AccountAvatar::initial(std::nullopt, ""), "");
}

using SignInPrompt = AccountTest_;

TEST_F(SignInPrompt, HeadingFollowsTheDenialAndTheButtonTheAttempt) {
    Account account;
    EXPECT_EQ(WelcomeView::heading(account), std::make_pair(QString("欢迎使用 Vorn Tide"), QString()));
    account.stage(std::nullopt, License::Denial{"device_revoked"}, std::nullopt);
    EXPECT_EQ(WelcomeView::heading(account), std::make_pair(QString("这台电脑已退出登录"), QString("重新登录就能接着用。")));
    account.stage(std::nullopt, License::Denial{"expired"}, QString("登录没成功，请再试一次"));
    EXPECT_EQ(WelcomeView::heading(account).first, "登录已失效");

    // Declared after the account, so the view is destroyed before the account it was given.
    AccountView view(nullptr, &account);
    view.resize(520, 684);
    view.show();
    auto* button = view.findChild<QPushButton*>();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    // isVisible() needs the view to be shown first; one matching label among all is enough.
    bool errorShown = false;
    for (auto* l : view.findChildren<QLabel*>()) errorShown |= l->isVisible() && l->text() == "登录没成功，请再试一次";
    EXPECT_TRUE(errorShown);
}

}  // namespace
