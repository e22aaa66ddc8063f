#include "app/AppDelegate.h"

#include <gtest/gtest.h>

TEST(AppDelegate, FirstWindowFollowsSignInFlowAndLoginLaunch) {
    using W = AppDelegate::FirstWindow;
    const struct {
        AppDelegate::Facts facts;  // signedIn, offlineConfirmed, flowDone, onboarded, atLogin
        W window;
    } cases[] = {
        {{false, false, false, false, false}, W::firstRun},   // first launch, signed out, online
        {{false, false, true, true, true}, W::firstRun},      // at login but signed out and online
        {{true, false, false, true, false}, W::firstRun},     // signed in, first-run flow not finished
        {{false, true, false, false, false}, W::mainAfterPrompt},  // offline confirmed lets the user in
        {{true, false, true, false, false}, W::mainAfterPrompt},   // the very first launch that gets this far
        {{true, false, true, true, false}, W::main},
        {{true, false, true, true, true}, W::nothing},       // started at login
        {{false, true, true, true, true}, W::nothing},
    };
    for (const auto& c : cases) {
        const auto& f = c.facts;
        EXPECT_EQ(AppDelegate::firstWindow(f), c.window)
            << f.signedIn << f.offlineConfirmed << f.flowDone << f.onboarded << f.atLogin;
    }
}

TEST(AppDelegate, QuietMeansStartedAtLogin) {
    AppDelegate quiet;
    quiet.willFinishLaunching({"vorntide", "--quiet"});
    EXPECT_TRUE(quiet.atLogin());
    AppDelegate plain;
    plain.willFinishLaunching({"--quiet"});  // element 0 is the executable, never a flag
    EXPECT_FALSE(plain.atLogin());
}

TEST(AppDelegate, ASecondLaunchOpensOrHandsTheCallbackOn) {
    AppDelegate delegate;
    QStringList opened, callbacks;
    delegate.hooks.signedIn = [] { return true; };
    delegate.hooks.showMain = [&](std::optional<QString> page) { opened << page.value_or("last"); };
    delegate.hooks.callback = [&](const QString& url) { callbacks << url; };
    delegate.handOver({});
    delegate.handOver({"--quiet"});
    delegate.handOver({"dovrin://auth?code=x"});
    EXPECT_EQ(opened, (QStringList{"last", "last"}));
    EXPECT_EQ(callbacks, QStringList{"dovrin://auth?code=x"});

    // Signed out and online: the sign-in comes first.
    int firstRun = 0;
    delegate.hooks.signedIn = [] { return false; };
    delegate.hooks.showFirstRun = [&] { ++firstRun; };
    delegate.open(QStringLiteral("settings"));
    EXPECT_EQ(firstRun, 1);
    delegate.hooks.offlineConfirmed = [] { return true; };
    delegate.open(QStringLiteral("settings"));
    EXPECT_EQ(opened.last(), "settings");
}

TEST(AppDelegate, OpeningTheStatusItemSignedOutBringsTheSignInBack) {
    AppDelegate delegate;
    int firstRun = 0;
    bool signedIn = false;
    delegate.hooks.signedIn = [&] { return signedIn; };
    delegate.hooks.offlineConfirmed = [] { return false; };
    delegate.hooks.showFirstRun = [&] { ++firstRun; };
    emit delegate.bar().opened();
    EXPECT_EQ(firstRun, 1);
    signedIn = true;
    emit delegate.bar().opened();
    EXPECT_EQ(firstRun, 1);
}
