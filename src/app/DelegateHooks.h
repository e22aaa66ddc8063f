#pragma once
#include "app/QuitGuard.h"

#include <QString>

#include <optional>

// What the delegate asks of the subsystems around it: the sign-in state, the first-run and main
// windows, a sign-in callback, and (as the quit guard) whether the application may end now.
class DelegateHooks : public QuitGuard {
public:
    virtual bool signedIn() = 0;
    virtual bool offlineConfirmed() = 0;
    virtual bool accessibilityTrusted() = 0;
    virtual void promptAccessibility() = 0;
    virtual void showFirstRun() = 0;
    // A page name opens that page; none opens the last one shown.
    virtual void showMain(std::optional<QString> page) = 0;
    virtual void hideMain() = 0;
    // A "dovrin://" URL handed over by a later launch.
    virtual void callback(const QString& url) = 0;
};
