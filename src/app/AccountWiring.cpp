#include "app/AccountWiring.h"

#include "account/Account.h"
#include "account/AccountWindow.h"
#include "app/AppDelegate.h"
#include "base/Toast.h"
#include "history/PointHistory.h"
#include "platform/WebAuth.h"
#include "net/NetState.h"

#include <QGuiApplication>

namespace AccountWiring {

void install(AppDelegate& delegate) {
    Account& account = Account::shared();
    account.requireLogin = [] {
        if (AppDelegate* d = AppDelegate::shared()) d->requireLogin();
    };
    account.toast = [](const QString& text) { Toast::shared().show(text, QGuiApplication::primaryScreen()); };
    account.offlineConfirmed = [] { return NetState::offlineConfirmed(); };
    account.journalRoot = [] { return std::optional<QString>(PointHistory::dir() + "/credit-results"); };

    delegate.hooks.signedIn = [] { return Account::shared().signedIn(); };
    delegate.hooks.callback = [](const QString& url) { WebAuth::handleCallback(QUrl(url)); };
    // Until the first-run window exists, the account window's sign-in prompt stands in for it.
    delegate.hooks.showFirstRun = [] {
        if (!Account::shared().signedIn()) AccountWindow::shared().show();
    };
}

void launch() {
    [](QPointer<Account> account) -> QCoro::Task<> {
        co_await account->refresh();
        co_await NetState::waitForInitialPath();
        if (account) account->gate();
    }(&Account::shared());
}

}  // namespace AccountWiring
