// Shared entry for every unit-test executable: a QApplication (off screen unless a display is chosen)
// so widget, timer and coroutine tests have an event loop and a GUI thread. The desktop backends are
// the in-memory ones: a unit test never types into, or reads from, the desktop it runs on. The live
// tests, which the end-to-end scenarios run on a private display, get the X11 set.
#include "platform/Platform.h"
#include "platform/TextRecognizer.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const bool live = qEnvironmentVariableIsSet("VORNTIDE_LIVE_X11") || qEnvironmentVariableIsSet("VORNTIDE_LIVE_DELIVERY");
    Platform::load(live ? Platform::Kind::x11 : Platform::Kind::memory);
    // Test programs run side by side: a masking engine set per core each would load most of their time.
    TextRecognizer::capBandEngines(2);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    // CTest runs a suite at a time and reports it skipped on this code, when it asks for one: a suite
    // whose every case skipped (the live desktop tests) must not read as passed.
    const auto* run = ::testing::UnitTest::GetInstance();
    const int skippedCode = qEnvironmentVariableIntValue("VORNTIDE_TEST_SKIPPED_CODE");
    if (!failed && skippedCode && run->successful_test_count() == 0 && run->skipped_test_count() > 0) return skippedCode;
    return failed;
}
