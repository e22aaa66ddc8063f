#include "app/UpdatesWiring.h"

#include "account/License.h"
#include "app/AppDelegate.h"
#include "app/AppInfo.h"
#include "net/NetState.h"
#include "platform/LoginItemService.h"
#include "updates/AppUpdates.h"
#include "updates/InstallTree.h"
#include "updates/SupportDiagnostics.h"

namespace UpdatesWiring {
void install(AppDelegate& delegate) {
    SupportDiagnostics::sources().online = [] { return NetState::online(); };
    AppUpdates::Hooks& h = AppUpdates::shared().hooks;
    h.webHost = [] { return License::web(); };
    h.relaunch = [] { AppInfo::relaunch(); };
    // The first-run window, the agent question and the read-aloud recorder join here once they exist.
    delegate.hooks.mayQuit = [] { return AppUpdates::shared().prepareToTerminate(); };
    // Launch at login follows the install's launcher, which an update keeps, not this release's path.
    if (const auto tree = InstallTree::running()) LoginItemService::setProgram(tree->launcher());
}

void prepare() {}

void launch() { AppUpdates::shared().start(); }
}
