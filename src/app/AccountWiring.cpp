#include "app/AccountWiring.h"

#include "account/Account.h"
#include "account/WelcomeView.h"
#include "app/LoginItem.h"
#include "app/LoginItemControl.h"
#include "base/Notifications.h"
#include "history/PointHistory.h"
#include "onboarding/HelpWindow.h"
#include "onboarding/OnboardingWindow.h"
#include "onboarding/SignInState.h"
#include "app/AppDelegate.h"
#include "base/Toast.h"
#include "net/NetState.h"

#include <QGuiApplication>

namespace AccountWiring {

void install() {
    Account& account = Account::shared();
    account.requireLogin = [] {
        if (AppDelegate* d = AppDelegate::shared()) d->requireLogin();
    };
    account.toast = [](const QString& text) { Toast::shared().show(text, QGuiApplication::primaryScreen()); };
    account.offlineConfirmed = [] { return NetState::offlineConfirmed(); };
    account.journalRoot = []() -> std::optional<QString> {
        if (!PointHistory::usable()) return std::nullopt;
        return PointHistory::dir() + "/credit-results";
    };
    WelcomeView::openHelp = [] { HelpWindow::shared().show(); };
    account.onboardingVisible = [] { return OnboardingWindow::shared().visible(); };
    account.onboardingLoggedIn = [] { OnboardingWindow::shared().loggedIn(); };

    // The sign-in panes follow the account.
    SignInState& state = SignInState::shared();
    state.start = [] { Account::shared().signIn(); };
    auto follow = [] {
        const Account& a = Account::shared();
        SignInState::shared().set({a.signedIn(), a.signingIn(), a.loginError()});
    };
    QObject::connect(&account, &Account::changed, &state, follow);
    follow();

    OnboardingWindow& onboarding = OnboardingWindow::shared();
    onboarding.signedIn = [] { return Account::shared().signedIn(); };
    onboarding.finished = [] {
        if (AppDelegate* d = AppDelegate::shared()) d->hooks().showMain(std::nullopt);
    };
    onboarding.loginItem = [](QWidget* parent) -> QWidget* { return new LoginItemControl(LoginItem::shared(), true, parent); };
    QObject::connect(&Notifications::shared(), &Notifications::posted, &onboarding, [](const QString& name) {
        if (name == PointHistory::completed) OnboardingWindow::shared().captured();
    });
}

void launch() {
    [](QPointer<Account> account) -> QCoro::Task<> {
        co_await account->refresh();
        co_await NetState::waitForInitialPath();
        if (account) account->gate();
    }(&Account::shared());
}

}  // namespace AccountWiring
