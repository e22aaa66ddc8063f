#pragma once
#include <functional>

// The one way the application is asked to end (menus, the tray, a relaunch). The delegate installs
// a guard that may refuse, for example while an update waits for running work.
namespace Quit {
void setGuard(std::function<bool()> mayQuit);
// Ends the event loop unless the guard refuses; true when the quit goes ahead.
bool request();
}
