#include "app/WindowWiring.h"

#include "app/AppDelegate.h"
#include "app/AppInfo.h"
#include "app/LoginItem.h"
#include "app/LoginItemControl.h"
#include "app/MainMenu.h"
#include "app/Quit.h"
#include "base/Toast.h"
#include "shots/PrivacyPreparation.h"
#include "onboarding/HelpWindow.h"
#include "onboarding/HomeStart.h"
#include "onboarding/Setup.h"
#include "onboarding/SetupStrip.h"
#include "shots/ShotStore.h"
#include "updates/AppUpdates.h"
#include "updates/SettingsVersionRow.h"
#include "window/AgentSection.h"
#include "window/MainWindow.h"
#include "window/WindowPorts.h"

#include <QPointer>

namespace WindowWiring {
namespace {
QPointer<MainWindow> shared;
}

MainWindow& window(AppDelegate& delegate) {
    if (!shared) shared = new MainWindow(&delegate);
    return *shared;
}

void install(AppDelegate& delegate) {
    WindowPorts& ports = WindowPorts::shared();
    ports.menuBar = [](QObject* target, QWidget* parent) { return MainMenu::make(target, parent); };
    ports.loginItemRow = [](QWidget* parent) -> QWidget* { return new LoginItemControl(LoginItem::shared(), false, parent); };
    ports.versionRow = [](QWidget* parent) -> QWidget* {
        const QString version = AppInfo::version() + QStringLiteral(" (") + AppInfo::build() + QLatin1Char(')');
        return new SettingsVersionRow(version, AppUpdates::shared(), parent);
    };
    ports.version = [] { return AppInfo::version(); };
    ports.relaunch = [] { AppInfo::relaunch(); };
    ports.quit = [] { Quit::request(); };
    ports.showAbout = [] { AppInfo::showAbout(); };
    ports.shots = &delegate.shots();
    ports.agentSection = [](QWidget* parent) -> QWidget* { return new AgentSection(AppInfo::launcher(), parent); };
    ports.maskingWarmUp = [](bool on) { PrivacyPreparation::shared().setEnabled(on); };
    ports.openHelp = [] { HelpWindow::shared().show(); };
    // The ports outlive a delegate (tests make several): they reach the one alive now.
    ports.refreshSetup = [] {
        if (AppDelegate* d = AppDelegate::shared()) d->setup().refresh();
    };
    ports.setupStrip = [](bool tried, QWidget* parent) -> QWidget* {
        AppDelegate* d = AppDelegate::shared();
        return d ? new SetupStrip(d->setup(), tried, parent) : nullptr;
    };
    ports.startCard = [](std::function<void()> openSettings, QWidget* parent) -> QWidget* {
        HomeStart::Ports card;
        card.openSettings = std::move(openSettings);
        card.toast = [](const QString& text, QScreen* screen) { Toast::shared().show(text, screen); };
        return new HomeStart(card, std::nullopt, parent);
    };
}

void show(AppDelegate& delegate, std::optional<QString> page) {
    std::optional<MainPage> chosen;
    if (page) chosen = MainPages::fromRaw(*page);
    window(delegate).show(chosen);
}

void hide() {
    if (shared) shared->hide();
}

void beat() {
    if (shared && shared->visible()) WindowPorts::shared().refreshSetup();
}
}
