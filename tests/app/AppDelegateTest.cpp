#include "FakeDelegateHooks.h"
#include "app/AppDelegate.h"
#include "app/Quit.h"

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
    FakeDelegateHooks hooks;
    AppDelegate delegate(&hooks);
    delegate.handOver({});
    delegate.handOver({"--quiet"});
    delegate.handOver({"dovrin://auth?code=x"});
    EXPECT_EQ(hooks.opened, (QStringList{"last", "last"}));
    EXPECT_EQ(hooks.callbacks, QStringList{"dovrin://auth?code=x"});

    // Signed out and online: the sign-in comes first.
    hooks.signIn = false;
    delegate.open(QStringLiteral("settings"));
    EXPECT_EQ(hooks.firstRuns, 1);
    EXPECT_EQ(hooks.hides, 1);
    hooks.offline = true;
    delegate.open(QStringLiteral("settings"));
    EXPECT_EQ(hooks.opened.last(), "settings");
}

TEST(AppDelegate, OpeningTheStatusItemSignedOutBringsTheSignInBack) {
    FakeDelegateHooks hooks;
    hooks.signIn = false;
    AppDelegate delegate(&hooks);
    emit delegate.bar().opened();
    EXPECT_EQ(hooks.firstRuns, 1);
    hooks.signIn = true;
    emit delegate.bar().opened();
    EXPECT_EQ(hooks.firstRuns, 1);
}

TEST(Quit, ARefusingGuardKeepsTheApplicationRunning) {
    FakeDelegateHooks guard;
    guard.quitAllowed = false;
    Quit::use(&guard);
    EXPECT_FALSE(Quit::request());
    EXPECT_EQ(guard.quitAsks, 1);
    Quit::use(nullptr);
}
