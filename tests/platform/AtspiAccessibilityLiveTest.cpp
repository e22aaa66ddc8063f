// The accessibility bus against a real application. Runs only when the end-to-end scenario asks for
// it, on its own X server and session bus, with the test editor it built.
#include "platform/atspi/AtspiAccessibility.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
bool live() {
    return qEnvironmentVariable("VORNTIDE_LIVE_X11") == "1" && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") &&
           qEnvironmentVariableIsSet("VORNTIDE_BIN_DIR");
}
}  // namespace

// An application that joins the bus after it was first looked for (it was still starting, or waiting
// for the bus we switched on) is found as soon as it has the focus: only a walk through a tree that
// found no focus holds off the next one, and here that hold-off is longer than the whole test.
TEST(AtspiAccessibilityLive, AnApplicationThatJoinsLateIsFoundAtOnce) {
    if (!live()) GTEST_SKIP() << "needs VORNTIDE_LIVE_X11=1, a session bus and VORNTIDE_BIN_DIR";
    AtspiAccessibility ax(600'000);
    // The first answer waits half a second for the accessibility bus, which a busy machine starts in more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ax.trusted(); }, 10000));

    QTemporaryDir dir;
    QProcess editor;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    env.remove("QT_QPA_PLATFORM");
    editor.setProcessEnvironment(env);
    // The shell keeps its process id when it becomes the editor, once told to go.
    editor.start("sh", {"-c", "read go && exec \"$0\" \"$1\"", qEnvironmentVariable("VORNTIDE_BIN_DIR") + "/paste_target",
                        dir.filePath("editor.log")});
    ASSERT_TRUE(editor.waitForStarted(10000));
    const auto pid = qint32(editor.processId());
    EXPECT_FALSE(ax.seekFocus(pid)) << "not on the bus yet";

    editor.write("go\n");
    ASSERT_TRUE(editor.waitForBytesWritten(10000));
    QProcess activate;
    activate.start("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(pid), "windowactivate", "--sync"});
    ASSERT_TRUE(activate.waitForFinished(30000)) << "the editor's window did not show";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ax.focused() && ax.focused()->pid == pid; }, 30000)) << "no focus event";

    const auto found = ax.seekFocus(pid);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, *ax.focused());
    EXPECT_EQ(ax.attribute(*found, Accessibility::Attribute::role), QString("text"));
    editor.kill();
    editor.waitForFinished();
}
