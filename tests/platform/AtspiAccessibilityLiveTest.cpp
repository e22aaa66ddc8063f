// The accessibility bus against real applications: the test editor the build made, and Chromium. Runs
// only when the end-to-end scenario asks for it, on its own X server and session bus.
#include "platform/atspi/AtspiAccessibility.h"

#include <QFile>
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

// Chromium publishes its windows' frames only, until someone asks for an element's attributes as
// screen readers do: looking for its focus asks, and the focused box of its page arrives with the
// focus event that follows. A rich box reads as its user sees it: the line Chromium made a block of
// its own (as it does with a pasted second line) is a line, and the image keeps its place.
TEST(AtspiAccessibilityLive, AChromiumPageIsPublishedOnceSearchedAndItsRichBoxReadsWhole) {
    if (!live()) GTEST_SKIP() << "needs VORNTIDE_LIVE_X11=1, a session bus and VORNTIDE_BIN_DIR";
    AtspiAccessibility ax(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ax.trusted(); }, 10000));

    QTemporaryDir dir;
    QFile page(dir.filePath("box.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<!doctype html><meta charset=utf-8><title>box</title><div id=box contenteditable>"
               "<img alt=figure src=\"data:image/gif;base64,R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==\">\xe5\x9b\xbe" "1"
               "<div>\xe2\x91\xa0 The bottom should be green.</div></div><script>box.focus()</script>");
    page.close();
    QProcess chromium;
    chromium.start("chromium", {"--no-sandbox", "--disable-gpu", "--no-first-run", "--no-default-browser-check",
                                "--password-store=basic", "--user-data-dir=" + dir.filePath("profile"), page.fileName()});
    ASSERT_TRUE(chromium.waitForStarted(10000));
    const auto pid = qint32(chromium.processId());
    QProcess activate;
    activate.start("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(pid), "--name", "^box",
                               "windowactivate", "--sync"});
    ASSERT_TRUE(activate.waitForFinished(60000)) << "the page did not show";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ax.seekFocus(pid) || ax.focusedIn(pid); }, 30000)) << "Chromium never published its page";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ax.focusedIn(pid) && ax.attribute(*ax.focusedIn(pid), Accessibility::Attribute::role) == "section"; }, 30000))
        << "the box never said it has the focus";
    EXPECT_EQ(ax.attribute(*ax.focusedIn(pid), Accessibility::Attribute::value),
              QString::fromUtf8("\xef\xbf\xbc\xe5\x9b\xbe" "1\n\xe2\x91\xa0 The bottom should be green."));
    chromium.kill();
    chromium.waitForFinished();
}
