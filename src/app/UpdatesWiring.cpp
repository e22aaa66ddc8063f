#include "app/UpdatesWiring.h"

#include "account/License.h"
#include "agent/AgentAsk.h"
#include "app/AppDelegate.h"
#include "app/AppInfo.h"
#include "checks/ReadTest.h"
#include "net/NetState.h"
#include "platform/LoginItemService.h"
#include "updates/AppUpdates.h"
#include "updates/InstallTree.h"
#include "updates/SupportDiagnostics.h"
#include "platform/Readiness.h"
#include "ui/HelpView.h"

namespace UpdatesWiring {
void install(AppDelegate& delegate) {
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
    // The first-run window joins here once it exists.
    delegate.hooks.mayQuit = [] { return AppUpdates::shared().prepareToTerminate(); };
    // Launch at login follows the install's launcher, which an update keeps, not this release's path.
    if (const auto tree = InstallTree::running()) LoginItemService::setProgram(tree->launcher());
}

void prepare() {}

void launch() { AppUpdates::shared().start(); }
}
