// The real X11 tap against a live X server, driven with xdotool. Runs only when the end-to-end
// scenario asks for it (VORNTIDE_LIVE_X11=1 on its own Xvfb), never against a desktop in use.
#include "platform/x11/X11EventTap.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

// Xlib defines macros (None, Bool) that clash with the headers above: include it last.
#include "support/X11FocusWindow.h"

namespace {

bool live() { return qEnvironmentVariable("VORNTIDE_LIVE_X11") == "1" && qEnvironmentVariableIsSet("DISPLAY"); }

void xdotool(const QStringList& args) {
    ASSERT_EQ(QProcess::execute("xdotool", args), 0) << args.join(' ').toStdString();
}

using FocusWindow = X11FocusWindow;

struct Fixture : ::testing::Test {
    void SetUp() override {
        if (!live()) GTEST_SKIP() << "needs VORNTIDE_LIVE_X11=1 and its own X server";
        QObject::connect(&tap, &EventTap::input, [this](const InputEvent& e) { seen.append(e); });
        tap.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tap.enabled(); }, 5000));
    }
    bool sawKeyUp(int code) {
        return QTest::qWaitFor([&] {
            for (const auto& e : seen)
                if (e.kind == InputEvent::Kind::keyUp && e.code == code) return true;
            return false;
        }, 3000);
    }
    X11EventTap tap;
    QList<InputEvent> seen;
    int owner = 0;
};

using K = InputEvent::Kind;

}

using X11EventTapLive = Fixture;

TEST_F(X11EventTapLive, ReportsKeysAndModifiersInOrder) {
    FocusWindow window;
    // The first synthetic key after the server starts can be lost while the keyboard is switched
    // over to the test device; spend it on a key the test does not look at.
    xdotool({"key", "space"});
    ASSERT_TRUE(sawKeyUp(49));
    QTest::qWait(100);
    window.received();
    window.got.clear();
    seen.clear();
    xdotool({"keydown", "alt"});
    xdotool({"key", "x"});
    xdotool({"keyup", "alt"});
    ASSERT_TRUE(sawKeyUp(7));
    QList<std::tuple<K, int, uint64_t>> got;
    for (const auto& e : seen) got.append({e.kind, e.code, e.flags});
    const QList<std::tuple<K, int, uint64_t>> want{
        {K::flagsChanged, 58, ModifierFlag::option},
        {K::keyDown, 7, ModifierFlag::option},
        {K::keyUp, 7, ModifierFlag::option},
    };
    ASSERT_GE(got.size(), 3);
    EXPECT_EQ(got.mid(0, 3), want);
    // Every event of one backend shares one clock.
    for (int i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].time, seen[i - 1].time);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.last().kind == K::flagsChanged && seen.last().flags == 0; }, 3000));
    QTest::qWaitFor([&] { return window.received().size() >= 2; }, 3000);
    EXPECT_EQ(window.received().join(','), "Alt_L,x");
}

TEST_F(X11EventTapLive, SwallowsTheGrabbedComboAndReplaysWhatIsNotClaimed) {
    FocusWindow window;
    bool claim = true;
    QList<InputEvent> asked;
    tap.setGrabs(&owner, {{EventTap::Grab::Device::keyboard, 35, ModifierFlag::control | ModifierFlag::option, true}},
                 [&](const InputEvent& press) {
                     asked.append(press);
                     // The press reached `input` before the decision is asked for.
                     EXPECT_TRUE(!seen.isEmpty() && seen.last().kind == K::keyDown && seen.last().code == 35);
                     return claim;
                 });
    QTest::qWait(200);

    xdotool({"key", "ctrl+alt+p"});
    ASSERT_TRUE(sawKeyUp(35));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].flags, ModifierFlag::control | ModifierFlag::option);

    seen.clear();
    xdotool({"key", "ctrl+p"}); // not grabbed at all
    ASSERT_TRUE(sawKeyUp(35));
    EXPECT_EQ(asked.size(), 1);

    seen.clear();
    claim = false; // grabbed, but the owner lets it through
    xdotool({"key", "ctrl+alt+shift+p"});
    ASSERT_TRUE(sawKeyUp(35));
    EXPECT_EQ(asked.size(), 2);

    QTest::qWait(200);
    const QStringList got = window.received();
    EXPECT_EQ(got.count("p") + got.count("P"), 2) << got.join(',').toStdString();

    tap.releaseGrabs(&owner);
    QTest::qWait(200);
    seen.clear();
    xdotool({"key", "ctrl+alt+p"});
    ASSERT_TRUE(sawKeyUp(35));
    EXPECT_EQ(asked.size(), 2);
}

TEST_F(X11EventTapLive, SwallowsTheGrabbedButtonAndNeverReportsTheWheel) {
    FocusWindow window;
    xdotool({"mousemove", "--window", QString::number(window.window), "50", "50"});
    tap.setGrabs(&owner, {{EventTap::Grab::Device::mouse, MouseButton::middle}}, [](const InputEvent&) { return true; });
    QTest::qWait(200);
    xdotool({"click", "2"});
    xdotool({"click", "4"});
    xdotool({"click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const auto& e : seen)
            if (e.kind == K::buttonUp && e.code == MouseButton::left) return true;
        return false;
    }, 3000));
    QStringList buttons;
    for (const auto& e : seen) buttons.append(QString("%1 %2").arg(e.kind == K::buttonDown ? "down" : "up").arg(e.code));
    EXPECT_EQ(buttons, QStringList({"down 2", "up 2", "down 0", "up 0"}));
    QTest::qWait(200);
    // The wheel notch still reaches the window; the middle button does not.
    EXPECT_EQ(window.received().join(','), "button 4,button 1");
}
