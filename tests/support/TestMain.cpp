// Shared entry for every unit-test executable: a QApplication (off screen unless a display is chosen)
// so widget, timer and coroutine tests have an event loop and a GUI thread. The desktop backends are
// the in-memory ones: a unit test never types into, or reads from, the desktop it runs on. The live
// tests, which the end-to-end scenarios run on a private display, get the X11 set.
#include "platform/Platform.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const bool live = qEnvironmentVariableIsSet("VORNTIDE_LIVE_X11") || qEnvironmentVariableIsSet("VORNTIDE_LIVE_DELIVERY");
    Platform::load(live ? Platform::Kind::x11 : Platform::Kind::memory);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
