/*
 * Drives the account model through refresh, sign-out, gating and sign-in against the scripted
 * service. A test sets the replies, and a stored token where it needs one, then runs a task to its
 * end or begins it and acts while the reply is still delayed. Results are read from the model, the
 * stored token and the service's request count. The hooks for sign-in, toasts, time and offline
 * state are replaced by local counters and values, which lets a test steer the model and count its
 * calls.
 */
#include "AccountFixture.h"
#include "account/Account.h"
#include "account/License.h"
#include "base/Offscreen.h"
#include "platform/WebAuth.h"

#include <QTimer>
#include <QUrlQuery>

namespace {

const QByteArray profile = R"({"email":"ann@example.test","name":"Ann"})";

class AccountModel : public AccountTest_ {
protected:
    // refresh() does nothing while offscreen mode is active, and the flag is global, so it is
    // switched off after the common cleanup.
    void SetUp() override {
        AccountTest_::SetUp();
        Offscreen::active = false;
    }
    // The opener is global too and may capture a test's locals, so it must not outlive the test.
    void TearDown() override { WebAuth::setOpener({}); }
};

// Starts a task and lets it run until its first suspension; the caller settles it later.
void begin(QCoro::Task<> task) {
    // The task moves into the inner coroutine's parameter, whose frame keeps it alive after
    // begin() has returned.
    [](QCoro::Task<> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(task));
}

TEST_F(AccountModel, StoredTokenWithoutNetworkStaysSignedInWithTheNetworkText) {
    ASSERT_TRUE(License::save("tk_1"));
    // The last field drops the connection, so the status 0 is never sent and the client sees a
    // network failure.
    service().replies["/v1/me"] = {0, {}, 0, true};
    Account account;
    EXPECT_TRUE(account.signedIn());
    run(account.refresh());
    EXPECT_TRUE(account.signedIn());
    // A stored token alone counts as signed in; the profile stays empty until a refresh succeeds.
    EXPECT_FALSE(account.me());
    EXPECT_EQ(account.problem(), "连不上服务器，请检查网络后再试");
    EXPECT_FALSE(account.loading());

    // A later success must both fill in the profile and clear the earlier problem text.
    service().replies["/v1/me"] = {200, profile};
    run(account.refresh());
    ASSERT_TRUE(account.me());
    EXPECT_EQ(account.me()->email, "ann@example.test");
    EXPECT_EQ(account.problem(), std::nullopt);
}

TEST_F(AccountModel, RefreshWithoutTokenSignsOutAndOffscreenDoesNothing) {
    Account account;
    // Staging a profile makes the model signed in without any token file, which the next two
    // refreshes treat differently.
    account.stage(License::Me{"Ann", "ann@example.test", {}, {}, {}}, std::nullopt, std::nullopt);
    Offscreen::active = true;
    run(account.refresh());
    EXPECT_TRUE(account.signedIn());
    Offscreen::active = false;
    run(account.refresh());
    EXPECT_FALSE(account.signedIn());
    EXPECT_FALSE(account.me());
    // Neither refresh may contact the service: the first was offscreen, the second had no token to
    // send.
    EXPECT_EQ(service().count("/v1/me"), 0);
}

// A reply that was sent for an identity that changed meanwhile is dropped, whether it is a profile or a 401.
TEST_F(AccountModel, LateRepliesForAnOldIdentityAreDropped) {
    ASSERT_TRUE(License::save("tk_old"));
    Account account;
    // The 150 ms delay keeps the request in flight while the sign-out and the new token below take
    // place.
    service().replies["/v1/me"] = {200, profile, 150};
    begin(account.refresh());
    EXPECT_TRUE(account.loading());
    run(account.signOut());
    ASSERT_TRUE(License::save("tk_other"));
    // The late reply has come back once the model no longer loads.
    for (int i = 0; i < 1000 && account.loading(); ++i) settle(10);
    EXPECT_FALSE(account.me()) << "the profile of the signed-out account must not come back";
    EXPECT_FALSE(account.loading());

    // A 401 for the token the user replaced meanwhile does not sign out the new account.
    Account second;
    int required = 0;
    second.requireLogin = [&] { ++required; };
    service().replies["/v1/me"] = {401, R"({"reason":"expired"})", 150};
    begin(second.refresh());
    run(second.signOut());
    ASSERT_TRUE(License::save("tk_newest"));
    // The model now holds a new identity while the reply to the old token is still on its way.
    second.stage(License::Me{std::nullopt, "new@example.test", {}, {}, {}}, std::nullopt, std::nullopt);
    // Taken after the switch, so an unchanged value at the end shows that the late 401 did not
    // touch the account.
    const quint64 epoch = second.accountEpoch();
    // Waits at most about 10 s (1000 rounds of 10 ms) and ends as soon as loading stops.
    for (int i = 0; i < 1000 && second.loading(); ++i) settle(10);
    EXPECT_FALSE(second.loading());
    EXPECT_EQ(License::storedToken(), "tk_newest");
    EXPECT_EQ(License::denied(), std::nullopt);
    EXPECT_TRUE(second.signedIn());
    EXPECT_EQ(second.accountEpoch(), epoch);
}

TEST_F(AccountModel, A401ForTheCurrentTokenDeletesItAndAsksForSignIn) {
    ASSERT_TRUE(License::save("tk_1"));
    Account& shared = Account::shared();
    run(shared.refresh());  // the shared object follows the token file
    int required = 0;
    shared.requireLogin = [&] { ++required; };
    service().replies["/v1/me"] = {401, R"({"reason":"device_revoked"})"};
    run(shared.refresh());
    // Gives the queued denial notice a chance to run before the results are checked.
    settle();
    EXPECT_EQ(License::storedToken(), std::nullopt);
    EXPECT_FALSE(shared.signedIn());
    EXPECT_EQ(shared.denial(), License::Denial{"device_revoked"});
    EXPECT_EQ(required, 1);
    // The shared account outlives this test, and the old callback refers to the local counter, so
    // it has to be replaced here.
    shared.requireLogin = [] {};
}

TEST_F(AccountModel, GateOpensSignInAtMostOnceAMinuteAndToastsMeanwhile) {
    Account account;
    // A hand-driven clock, so the one-minute limit is tested without waiting.
    Account::Clock::time_point now{};
    account.now = [&] { return now; };
    int opened = 0;
    QStringList toasts;
    account.requireLogin = [&] { ++opened; };
    account.toast = [&](const QString& t) { toasts << t; };
    bool offline = true;
    account.offlineConfirmed = [&] { return offline; };

    account.gate();
    EXPECT_EQ(opened, 0) << "offline needs no account";
    // Now online: the call at 0 s opens sign-in, the one at 10 s only shows a toast, and the one
    // at 60 s, exactly a minute after the first, opens it again.
    offline = false;
    account.gate();
    now += std::chrono::seconds(10);
    account.gate();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(toasts, QStringList{"登录后就能用Vorn Tide"});
    now += std::chrono::seconds(50);
    account.gate();
    EXPECT_EQ(opened, 2);

    // With a signed-in account the gate lets the user through, so the count stays at 2.
    account.stage(License::Me{std::nullopt, "a@example.test", {}, {}, {}}, std::nullopt, std::nullopt);
    account.gate();
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(account.allowed());
}

TEST_F(AccountModel, SignInAdoptsTheTokenAndIgnoresASecondStart) {
    service().replies["/v1/auth/exchange"] = {200, R"({"token":"vt_signed"})"};
    service().replies["/v1/me"] = {200, profile};
    int opens = 0;
    // Plays the browser: it takes the state from the page address and sends it back in a callback
    // 50 ms later. The delay leaves the first attempt pending when signIn() is called again.
    WebAuth::setOpener([&](const QUrl& page) {
        ++opens;
        const QString state = QUrlQuery(page).queryItemValue("state");
        QTimer::singleShot(50, [state] { WebAuth::handleCallback(QUrl("dovrin://auth?code=k&state=" + state)); });
        return true;
    });
    Account account;
    account.signIn();
    EXPECT_TRUE(account.signingIn());
    account.signIn();
    for (int i = 0; i < 1000 && account.signingIn(); ++i) settle(10);
    // The second signIn() must not open another page while the first is pending.
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(account.signingIn());
    EXPECT_TRUE(account.signedIn());
    EXPECT_EQ(License::storedToken(), "vt_signed");
    ASSERT_TRUE(account.me());
    EXPECT_EQ(account.loginError(), std::nullopt);
}

TEST_F(AccountModel, CancelledOrRefusedSignIn) {
    WebAuth::setOpener([](const QUrl&) {
        // The cancel is queued, so it arrives after the opener has returned and the attempt is
        // waiting.
        QTimer::singleShot(0, [] { WebAuth::cancel(); });
        return true;
    });
    Account account;
    account.signIn();
    for (int i = 0; i < 1000 && account.signingIn(); ++i) settle(10);
    EXPECT_FALSE(account.signingIn());
    // Cancelling is the user's choice and leaves no error text.
    EXPECT_EQ(account.loginError(), std::nullopt);

    // The device identity cannot be stored: no browser, the save text.
    QFile::remove(License::deviceFile());
    // A folder in the place of the device file keeps the identity from being written.
    ASSERT_TRUE(QDir(folder()).mkdir("device_id"));
    account.signIn();
    // Checked without running the event loop: this failure must end the attempt inside signIn()
    // itself.
    EXPECT_FALSE(account.signingIn());
    EXPECT_EQ(account.loginError(), "无法保存登录状态，请检查磁盘空间和目录权限后重新登录。");
}

TEST_F(AccountModel, SignOut) {
    Account account;
    int required = 0;
    account.requireLogin = [&] { ++required; };
    // Sets a profile, a denial and a login error together, so the checks below show that sign-out
    // clears all three.
    account.stage(License::Me{std::nullopt, "a@example.test", {}, {}, {}}, License::Denial{"x"}, QString("old error"));
    run(account.signOut());  // no token file at all: still a clean sign-out
    EXPECT_FALSE(account.signedIn());
    EXPECT_FALSE(account.me());
    EXPECT_FALSE(account.denial());
    EXPECT_FALSE(account.loginError());
    EXPECT_EQ(required, 1);

    // The token path becomes a folder with a folder inside, which cannot be removed like a file.
    ASSERT_TRUE(QDir().mkpath(License::tokenFile() + "/blocked"));  // a token that cannot be deleted
    account.stage(License::Me{std::nullopt, "a@example.test", {}, {}, {}}, std::nullopt, std::nullopt);
    run(account.signOut());
    // While the token cannot be deleted the user stays signed in, sees why, and is not asked to
    // sign in again.
    EXPECT_TRUE(account.signedIn());
    EXPECT_EQ(account.problem(), "退出未完成，无法清除本机登录信息。请检查目录权限后重试。");
    EXPECT_EQ(required, 1);
}

// Shows the order of choice: fixed texts for 429 and for network failures win over the error's own
// message; otherwise that message is used, and without one the reason.
TEST(AccountMessage, ChoosesTheUserText) {
    // The generic parameter keeps each error's own type inside the exception pointer.
    const auto text = [](auto error) { return Account::message(std::make_exception_ptr(error)); };
    EXPECT_EQ(text(License::Problem(429, "slow", QString("service words"))), "试得太频繁了，请过一会儿再试");
    EXPECT_EQ(text(License::Problem(0, "network", QString("Connection refused"))), "连不上服务器，请检查网络后再试");
    EXPECT_EQ(text(License::Problem(400, "bad_verifier", QString("验证失败"))), "验证失败");
    EXPECT_EQ(text(License::Problem(500, "http_500")), "http_500");
    EXPECT_EQ(text(License::DecodeError("no token")), "no token");
}

}  // namespace
