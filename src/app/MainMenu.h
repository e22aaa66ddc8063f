#pragma once

class QMenu;
class QMenuBar;
class QObject;
class QWidget;

// The menu bar of the main window: application, edit, window and help menus. Command shortcuts use
// Control. `target` (the main window's controller) answers the slots showAbout() and showSettings();
// items without a target act on the focused widget or the active window, and are enabled only where
// one answers.
namespace MainMenu {
QMenuBar* make(QObject* target, QWidget* parent = nullptr);
}
