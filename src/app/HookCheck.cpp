#include "app/HookCheck.h"

#include "account/Account.h"
#include "account/WelcomeView.h"
#include "agent/AgentPorts.h"
#include "agent/AgentTools.h"
#include "base/PointLog.h"
#include "history/RecordPorts.h"
#include "onboarding/HelpView.h"
#include "onboarding/OnboardingWindow.h"
#include "onboarding/SignInState.h"
#include "shots/ShotStore.h"
#include "updates/AppUpdates.h"
#include "window/WindowPorts.h"

#include <functional>

namespace {

// Compares the hooks of a live object with those of one as declared: a default stand-in keeps the
// type of the lambda it was declared with, so an unwired hook still has it.
template <class Owner>
class Hooks {
public:
    Hooks(const Owner& live, const Owner& declared, const char* owner, QStringList& unset)
        : live_(live), declared_(declared), owner_(QString::fromLatin1(owner)), unset_(unset) {}

    template <class F>
    void operator()(const char* name, std::function<F> Owner::*hook) {
        const std::function<F>& wired = live_.*hook;
        if (!wired || wired.target_type() == (declared_.*hook).target_type()) unset_ << owner_ + '.' + QLatin1String(name);
    }

private:
    const Owner& live_;
    const Owner& declared_;
    QString owner_;
    QStringList& unset_;
};

}  // namespace

namespace HookCheck {

QStringList unset() {
    QStringList out;
    const WindowPorts window;
    Hooks<WindowPorts> w(WindowPorts::shared(), window, "WindowPorts", out);
    w("menuBar", &WindowPorts::menuBar);
    w("loginItemRow", &WindowPorts::loginItemRow);
    w("versionRow", &WindowPorts::versionRow);
    w("version", &WindowPorts::version);
    w("relaunch", &WindowPorts::relaunch);
    w("quit", &WindowPorts::quit);
    w("showAbout", &WindowPorts::showAbout);
    w("openHelp", &WindowPorts::openHelp);
    w("setupStrip", &WindowPorts::setupStrip);
    w("startCard", &WindowPorts::startCard);
    w("shotsPage", &WindowPorts::shotsPage);
    w("agentSection", &WindowPorts::agentSection);
    w("refreshSetup", &WindowPorts::refreshSetup);
    w("maskingWarmUp", &WindowPorts::maskingWarmUp);
    if (!WindowPorts::shared().shots) out << QStringLiteral("WindowPorts.shots");

    const AgentPorts agent;
    Hooks<AgentPorts> a(AgentTools::ports(), agent, "AgentPorts", out);
    a("historyDir", &AgentPorts::historyDir);
    a("shotsFolder", &AgentPorts::shotsFolder);
    a("log", &AgentPorts::log);
    a("beginWork", &AgentPorts::beginWork);
    a("endWork", &AgentPorts::endWork);
    a("masking", &AgentPorts::masking);
    a("safeExport", &AgentPorts::safeExport);
    a("grab", &AgentPorts::grab);
    a("renderArea", &AgentPorts::renderArea);

    const RecordPorts record;
    Hooks<RecordPorts> r(RecordPorts::shared(), record, "RecordPorts", out);
    r("hold", &RecordPorts::hold);
    r("appIcon", &RecordPorts::appIcon);
    r("recovery", &RecordPorts::recovery);
    r("triggerKeys", &RecordPorts::triggerKeys);

    // The save dialog stays the default: only checks replace it.
    const HelpPorts help;
    Hooks<HelpPorts> h(HelpPorts::shared(), help, "HelpPorts", out);
    h("web", &HelpPorts::web);
    h("diagnostics", &HelpPorts::diagnostics);

    const AppUpdates::Hooks updates;
    Hooks<AppUpdates::Hooks> u(AppUpdates::shared().hooks, updates, "AppUpdates", out);
    u("recorderVisible", &AppUpdates::Hooks::recorderVisible);
    u("questionPending", &AppUpdates::Hooks::questionPending);
    u("firstRunVisible", &AppUpdates::Hooks::firstRunVisible);
    u("webHost", &AppUpdates::Hooks::webHost);
    u("relaunch", &AppUpdates::Hooks::relaunch);

    // The clock stays the default: only tests replace it.
    const Account account;
    Hooks<Account> c(Account::shared(), account, "Account", out);
    c("requireLogin", &Account::requireLogin);
    c("offlineConfirmed", &Account::offlineConfirmed);
    c("toast", &Account::toast);
    c("onboardingVisible", &Account::onboardingVisible);
    c("onboardingLoggedIn", &Account::onboardingLoggedIn);
    c("journalRoot", &Account::journalRoot);

    const OnboardingWindow onboarding;
    Hooks<OnboardingWindow> o(OnboardingWindow::shared(), onboarding, "OnboardingWindow", out);
    o("signedIn", &OnboardingWindow::signedIn);
    o("finished", &OnboardingWindow::finished);
    o("loginItem", &OnboardingWindow::loginItem);

    if (!SignInState::shared().start) out << QStringLiteral("SignInState.start");
    if (!WelcomeView::openHelp) out << QStringLiteral("WelcomeView.openHelp");
    return out;
}

void report() {
    for (const QString& hook : unset()) PointLog::write(QStringLiteral("钩子没接上: ") + hook);
}

}  // namespace HookCheck
