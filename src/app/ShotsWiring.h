#pragma once
#include "shots/WatcherPorts.h"

#include <memory>

class AppDelegate;
class QSystemTrayIcon;
class Setup;
class ShotBar;
class ShotPanelView;

// The screenshot subsystem's place in the application: the watcher's ports (the real paste machinery
// and the account), the tray panel, and the main window's screenshots page.
namespace ShotsWiring {
WatcherPorts watcher();
// The main window's page, count and sweep.
void install(AppDelegate& delegate);
// The screenshots page alone, for the render modes that draw the main window without the application.
void installPage();
// The panel under the tray icon, started, with the sign-in gate before it opens.
std::unique_ptr<ShotBar> bar(AppDelegate& delegate, QSystemTrayIcon* icon);
// The panel's pieces from elsewhere: the settings gear at the header's end, the setup banner under it.
void fillPanel(ShotPanelView& view, Setup& setup);
}
