#pragma once

class AppDelegate;
class MainWindow;

// The main window's place in the application: its ports to the shell, the delegate's hooks that open
// and hide it, and the one window of the process.
namespace WindowWiring {
void install(AppDelegate& delegate);
// Made on first use; lives as long as the delegate.
MainWindow& window(AppDelegate& delegate);
// The heartbeat while the window shows.
void beat();
}
