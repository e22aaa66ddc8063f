// The accessibility bus against real applications: the test editor the build made, a GTK editor and
// Chromium. Runs only when the end-to-end scenario asks for it, on its own X server and session bus.
#include "platform/atspi/AtspiAccessibility.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atspi/atspi.h>
#include <dbus/dbus.h>
#include <glib.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

namespace {
bool live() {
    return qEnvironmentVariable("VORNTIDE_LIVE_X11") == "1" && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") &&
           qEnvironmentVariableIsSet("VORNTIDE_BIN_DIR");
}

// The sockets the default GLib context has polled: under Qt, the GUI thread's.
std::mutex polledLock;
QSet<QString> polledSockets;
gint notePolled(GPollFD* fds, guint count, gint timeout) {
    {
        std::lock_guard hold(polledLock);
        for (guint i = 0; i < count; ++i) {
            char target[64] = {};
            const std::string link = "/proc/self/fd/" + std::to_string(fds[i].fd);
            if (readlink(link.c_str(), target, sizeof target - 1) > 0 && !std::strncmp(target, "socket:", 7))
                polledSockets.insert(QString::fromLatin1(target));
        }
    }
    return g_poll(fds, count, timeout);
}
QSet<QString> socketsPolled() {
    std::lock_guard hold(polledLock);
    return polledSockets;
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

// libatspi opens a connection of its own to each application that offers one (GTK's do) when it first
// meets it, and hands that connection to the process's default main context, which the GUI thread
// runs: the application's cache would then be read into libatspi's objects on the GUI thread while
// the bus thread walks them, as at the first capture after the editor started. Such a connection is
// served on the bus thread alone, one handed over as libatspi hands it and those libatspi opens itself.
TEST(AtspiAccessibilityLive, ConnectionsOfTheBusAreServedOnItsThreadAlone) {
    if (!live()) GTEST_SKIP() << "needs VORNTIDE_LIVE_X11=1, a session bus and VORNTIDE_BIN_DIR";
    GMainContext* gui = g_main_context_default();
    const GPollFunc poll = g_main_context_get_poll_func(gui);
    g_main_context_set_poll_func(gui, notePolled);
    QCoreApplication::processEvents();
    const QSet<QString> own = socketsPolled();
    AtspiAccessibility ax(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ax.trusted(); }, 10000));

    // A connection handed over as libatspi hands an application's: its messages are read on the bus
    // thread, not on this one (which runs its event loop as the GUI thread does).
    DBusError error;
    dbus_error_init(&error);
    // Left open: closing it from here would reach into the bus thread's sources.
    DBusConnection* handed = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    ASSERT_TRUE(handed) << error.message;
    dbus_connection_set_exit_on_disconnect(handed, FALSE);
    static std::atomic<bool> read{false}, readHere{false};
    static const std::thread::id here = std::this_thread::get_id();
    dbus_connection_add_filter(
        handed,
        [](DBusConnection*, DBusMessage*, void*) {
            readHere = readHere || std::this_thread::get_id() == here;
            read = true;
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        },
        nullptr, nullptr);
    atspi_dbus_connection_setup_with_g_main(handed, gui);  // the bus's greeting waits in it
    ASSERT_TRUE(QTest::qWaitFor([] { return read.load(); }, 5000)) << "the handed connection was never read";
    EXPECT_FALSE(readHere) << "the GUI thread read the handed connection";

    // One libatspi opens itself: the editor's, once the bus thread hears of its focus.
    QTemporaryDir dir;
    QProcess editor;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", dir.path());
    env.remove("QT_QPA_PLATFORM");
    editor.setProcessEnvironment(env);
    editor.start("mousepad", {"--disable-server"});
    ASSERT_TRUE(editor.waitForStarted(10000));
    const auto pid = qint32(editor.processId());
    QProcess activate;
    activate.start("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(pid), "windowactivate", "--sync"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return ax.focused() && ax.focused()->pid == pid; }, 30000)) << "no focus event";
    // The editor's cache arrives a round trip after its connection opened.
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ax.attribute(*ax.focused(), Accessibility::Attribute::role), QString("text"));
    g_main_context_set_poll_func(gui, poll);
    const QSet<QString> polled = socketsPolled() - own;
    EXPECT_TRUE(polled.isEmpty()) << "the GUI thread polled " << QStringList(polled.begin(), polled.end()).join(", ").toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return activate.state() == QProcess::NotRunning; }, 30000));
    editor.kill();
    editor.waitForFinished();
}
