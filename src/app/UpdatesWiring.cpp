#include "app/UpdatesWiring.h"

#include "updates/LaunchAnalytics.h"

#include "account/License.h"
#include <QDir>
#include "base/Paths.h"
#include "account/CredentialStorage.h"
#include "agent/AgentAsk.h"
#include "app/AppInfo.h"
#include "speech/ReadTest.h"
#include "net/NetState.h"
#include "platform/LoginItemService.h"
#include "updates/AppUpdates.h"
#include "updates/InstallTree.h"
#include "updates/SupportDiagnostics.h"
#include "platform/Readiness.h"
#include "onboarding/HelpView.h"
#include "onboarding/OnboardingWindow.h"

namespace UpdatesWiring {
void install() {
    SupportDiagnostics::Sources& sources = SupportDiagnostics::sources();
    sources.online = [] { return NetState::online(); };
    // The permission model's own probes; the help window asks for them off the GUI thread.
    sources.accessibility = [] { return Readiness::accessibility(); };
    sources.screenRecording = [] { return Readiness::x11Session() && Readiness::xinput2(); };
    sources.microphone = [] { return Readiness::microphone(); };
    HelpPorts& help = HelpPorts::shared();
    help.version = AppInfo::version();
    help.build = AppInfo::build();
    help.web = [] { return License::web(); };
    help.diagnostics = [] { return SupportDiagnostics::collect().json(); };
    AppUpdates::Hooks& h = AppUpdates::shared().hooks;
    h.webHost = [] { return License::web(); };
    h.relaunch = [] { AppInfo::relaunch(); };
    h.recorderVisible = [] { return ReadTest::shared().panelVisible(); };
    h.questionPending = [] { return AgentAsk::shared().pendingID().has_value(); };
    h.firstRunVisible = [] { return OnboardingWindow::shared().visible(); };
    // Launch at login follows the install's launcher, which an update keeps, not this release's path.
    if (const auto tree = InstallTree::running()) LoginItemService::setProgram(tree->launcher());
}

void prepare() {
    LaunchAnalytics& analytics = LaunchAnalytics::shared();
    analytics.file = License::dir() + QStringLiteral("/launch_analytics_v1.json");
    analytics.evidence = {License::dir(), License::deviceFile(), Paths::config() + QStringLiteral("/prefs.json"),
                          QDir::homePath() + QStringLiteral("/Pictures/截图"),
                          QDir::homePath() + QStringLiteral("/Pictures/Screenshots")};
    analytics.device = []() -> std::optional<QString> {
        if (!License::prepareDeviceStorage()) return std::nullopt;
        return License::deviceID();
    };
    analytics.store = [](const QString& text, const QString& path) { return CredentialStorage::write(text, path); };
    analytics.prepare();
}

void launch() {
    LaunchAnalytics::shared().start();
    AppUpdates::shared().start();
}
}
