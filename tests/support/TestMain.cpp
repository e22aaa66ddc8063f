// Shared entry for every unit-test executable: a QApplication (off screen unless a display is chosen)
// so widget, timer and coroutine tests have an event loop and a GUI thread. The desktop backends are
// the in-memory ones: a unit test never types into, or reads from, the desktop it runs on. The live
// tests, which the end-to-end scenarios run on a private display, get the X11 set.
#include "platform/Platform.h"
#include "platform/TextRecognizer.h"
#include "support/QuietPools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
// After each test, before its result is printed (listeners hear of a test's end last-added first): the
// work it started on the program's pools must end, so the next test starts on a quiet process. Work
// still running after the limit fails the test that left it.
struct QuietAfterEachTest : ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        QElapsedTimer waited;
        waited.start();
        const QStringList busy = QuietPools::waitIdle(QuietPools::limitMs);
        if (!busy.isEmpty())
            ADD_FAILURE() << "work left running on " << busy.join(", ").toStdString() << " "
                          << QuietPools::limitMs / 1000 << " s after the test ended";
        else if (waited.elapsed() > 1000)
            std::fprintf(stderr, "%s.%s: its pools went quiet %lld ms after it ended\n", test.test_suite_name(),
                         test.name(), static_cast<long long>(waited.elapsed()));
    }
};
}  // namespace

int main(int argc, char** argv) {
    const bool live = qEnvironmentVariableIsSet("VORNTIDE_LIVE_X11") || qEnvironmentVariableIsSet("VORNTIDE_LIVE_DELIVERY");
    Platform::load(live ? Platform::Kind::x11 : Platform::Kind::memory);
    // Test programs run side by side: a masking engine set per core each would load most of their time.
    TextRecognizer::capBandEngines(2);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new QuietAfterEachTest);
    const int failed = RUN_ALL_TESTS();
    // CTest runs a suite at a time and reports it skipped on this code, when it asks for one: a suite
    // whose every case skipped (the live desktop tests) must not read as passed.
    const auto* run = ::testing::UnitTest::GetInstance();
    const int skippedCode = qEnvironmentVariableIntValue("VORNTIDE_TEST_SKIPPED_CODE");
    if (!failed && skippedCode && run->successful_test_count() == 0 && run->skipped_test_count() > 0) return skippedCode;
    return failed;
}
