#include "app/LiveDelegateHooks.h"

#include "account/Account.h"
#include "app/WindowWiring.h"
#include "net/NetState.h"
#include "onboarding/OnboardingWindow.h"
#include "platform/WebAuth.h"
#include "updates/AppUpdates.h"

#include <QUrl>

bool LiveDelegateHooks::signedIn() { return Account::shared().signedIn(); }
bool LiveDelegateHooks::offlineConfirmed() { return NetState::offlineConfirmed(); }

// Nothing is asked up front: the main window's setup strip shows what access is missing.
bool LiveDelegateHooks::accessibilityTrusted() { return true; }
void LiveDelegateHooks::promptAccessibility() {}

void LiveDelegateHooks::showFirstRun() { OnboardingWindow::shared().show(); }
void LiveDelegateHooks::showMain(std::optional<QString> page) { WindowWiring::show(delegate_, std::move(page)); }
void LiveDelegateHooks::hideMain() { WindowWiring::hide(); }
void LiveDelegateHooks::callback(const QString& url) { WebAuth::handleCallback(QUrl(url)); }
bool LiveDelegateHooks::mayQuit() { return AppUpdates::shared().prepareToTerminate(); }
