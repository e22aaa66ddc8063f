#pragma once
// What the main window needs of the application shell and of pieces other parts build. The
// application wires them (WindowWiring); each starts as what the window can do without it, and a
// piece left null is left out of the window. GUI thread only.
#include <QPointer>
#include <QString>

#include <functional>

class QMenuBar;
class QObject;
class QWidget;
class ShotStore;

struct WindowPorts {
    // The window's menu bar; `target` answers the slots showAbout() and showSettings().
    std::function<QMenuBar*(QObject* target, QWidget* parent)> menuBar;
    // The launch-at-login control of the settings page.
    std::function<QWidget*(QWidget* parent)> loginItemRow;
    // The version row of the settings page; without it the row shows the version text alone.
    std::function<QWidget*(QWidget* parent)> versionRow;
    std::function<QString()> version = [] { return QString(); };
    std::function<void()> relaunch = [] {};
    std::function<void()> quit = [] {};
    std::function<void()> showAbout = [] {};
    // Opens the help window; null while there is none.
    std::function<void()> openHelp;

    // The home page's setup strip (`tried`: the history holds a record) and start card.
    std::function<QWidget*(bool tried, QWidget* parent)> setupStrip;
    std::function<QWidget*(std::function<void()> openSettings, QWidget* parent)> startCard;
    // The application's screenshot store: counted on the home page, swept when "keepDays" changes.
    QPointer<ShotStore> shots;  // gone with the application
    // The screenshots page, and the agent section of the settings page.
    std::function<QWidget*(QWidget* parent)> shotsPage;
    std::function<QWidget*(QWidget* parent)> agentSection;
    // Re-evaluates what setup still lacks (after a trigger-key change, on showing the window).
    std::function<void()> refreshSetup = [] {};
    // Starts or stops the masking engine's warm-up.
    std::function<void(bool on)> maskingWarmUp = [](bool) {};

    static WindowPorts& shared();
};
