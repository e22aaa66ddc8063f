// The hooks between folders: the application's own wiring sets every one, and one left empty or still
// its declared stand-in is named (start-up logs it), so a feature never quietly does nothing.
#include "FakeDelegateHooks.h"
#include "app/AppDelegate.h"
#include "app/HookCheck.h"
#include "base/PointLog.h"
#include "updates/AppUpdates.h"
#include "window/WindowPorts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(HookCheck, TheApplicationsWiringSetsEveryHook) {
    FakeDelegateHooks hooks;
    AppDelegate delegate(&hooks);
    EXPECT_EQ(HookCheck::unset(), QStringList()) << HookCheck::unset().join(", ").toStdString();
}

TEST(HookCheck, AnEmptyHookOrItsStandInIsNamedAndLogged) {
    FakeDelegateHooks hooks;
    AppDelegate delegate(&hooks);
    WindowPorts& ports = WindowPorts::shared();
    const WindowPorts wired = ports;
    const auto relaunch = AppUpdates::shared().hooks.relaunch;
    ports.menuBar = nullptr;
    ports.version = WindowPorts().version;  // the declared stand-in
    AppUpdates::shared().hooks.relaunch = AppUpdates::Hooks().relaunch;
    ports.quit = [] {};  // any other function counts as wired
    EXPECT_EQ(HookCheck::unset(), (QStringList{"WindowPorts.menuBar", "WindowPorts.version", "AppUpdates.relaunch"}));

    QTemporaryDir logs;
    qputenv("DADIDU_DADUZED_ODO", logs.path().toUtf8());
    HookCheck::report();
    qunsetenv("DADIDU_DADUZED_ODO");
    QFile log(logs.filePath("point.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains("WindowPorts.menuBar") && text.contains("AppUpdates.relaunch")) << text.toStdString();
    ports = wired;
    AppUpdates::shared().hooks.relaunch = relaunch;
}
