#pragma once
#include <QString>

#include <optional>

class AppDelegate;
class MainWindow;

// The main window's place in the application: its ports to the shell, opening and hiding it, and
// the one window of the process.
namespace WindowWiring {
void install(AppDelegate& delegate);
// Made on first use; lives as long as the delegate.
MainWindow& window(AppDelegate& delegate);
// A page name opens that page; none opens the last one shown.
void show(AppDelegate& delegate, std::optional<QString> page);
// Hides the window if it was ever made.
void hide();
// The heartbeat while the window shows.
void beat();
}
