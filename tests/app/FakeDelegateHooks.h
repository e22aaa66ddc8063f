#pragma once
// The delegate's hooks in memory: the sign-in state is a flag, every window opened, hidden or
// handed a callback is written down, and quitting asks a flag.
#include "app/DelegateHooks.h"

#include <QStringList>

struct FakeDelegateHooks : DelegateHooks {
    bool signIn = true;
    bool offline = false;
    bool quitAllowed = true;
    int firstRuns = 0, hides = 0, quitAsks = 0;
    QStringList opened;  // page names, "last" for none
    QStringList callbacks;

    bool signedIn() override { return signIn; }
    bool offlineConfirmed() override { return offline; }
    bool accessibilityTrusted() override { return true; }
    void promptAccessibility() override {}
    void showFirstRun() override { ++firstRuns; }
    void showMain(std::optional<QString> page) override { opened << page.value_or("last"); }
    void hideMain() override { ++hides; }
    void callback(const QString& url) override { callbacks << url; }
    bool mayQuit() override {
        ++quitAsks;
        return quitAllowed;
    }
};
