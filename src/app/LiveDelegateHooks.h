#pragma once
#include "app/DelegateHooks.h"

class AppDelegate;

// The delegate's hooks in the running application: the account, the network state, the first-run
// and main windows, the sign-in callback and the updater's say on quitting.
class LiveDelegateHooks : public DelegateHooks {
public:
    explicit LiveDelegateHooks(AppDelegate& delegate) : delegate_(delegate) {}
    bool signedIn() override;
    bool offlineConfirmed() override;
    bool accessibilityTrusted() override;
    void promptAccessibility() override;
    void showFirstRun() override;
    void showMain(std::optional<QString> page) override;
    void hideMain() override;
    void callback(const QString& url) override;
    bool mayQuit() override;

private:
    AppDelegate& delegate_;
};
