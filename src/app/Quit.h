#pragma once
#include "app/QuitGuard.h"

// The one way the application is asked to end (menus, the tray, a relaunch). The delegate puts its
// guard here once it has launched.
namespace Quit {
// The guard asked from now on; null lets every quit through. Not owned.
void use(QuitGuard* guard);
// Ends the event loop unless the guard refuses; true when the quit goes ahead.
bool request();
}
