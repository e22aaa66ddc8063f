// The trigger keys against a live X server, driven with xdotool. Runs only when the end-to-end
// scenario asks for it (VORNTIDE_LIVE_X11=1 on its own Xvfb), never against a desktop in use.
#include "capture/HoldKey.h"
#include "capture/KeyRecorder.h"
#include "base/PointLog.h"
#include "platform/x11/X11EventTap.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Xlib defines macros (None, Bool) that clash with the headers above: include it last.
#include "support/X11FocusWindow.h"

namespace {

bool live() { return qEnvironmentVariable("VORNTIDE_LIVE_X11") == "1" && qEnvironmentVariableIsSet("DISPLAY"); }

// Runs xdotool while the event loop goes on, so the arming timer sees the real timing.
void xdotool(const QStringList& args) {
    QProcess tool;
    tool.start("xdotool", args);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, 10000));
    ASSERT_EQ(tool.exitCode(), 0) << args.join(' ').toStdString();
}

struct HoldKeyLive : ::testing::Test {
    QTemporaryDir logDir;
    PointKeySet keys{PointKey::fn, PointKey::leftOption};
    std::optional<CustomKey> custom;
    X11EventTap tap;
    KeyRecorder recorder{tap};
    std::unique_ptr<HoldKey> hold;
    QStringList calls;

    void SetUp() override {
        if (!live()) GTEST_SKIP() << "needs VORNTIDE_LIVE_X11=1 and its own X server";
        qputenv("DADIDU_DADUZED_ODO", logDir.path().toUtf8());
        TriggerSettings s;
        s.pointKeys = [this] { return keys; };
        s.setPointKeys = [this](const PointKeySet& k) { keys = k; };
        s.customKey = [this] { return custom; };
        s.setCustomKey = [this](const std::optional<CustomKey>& k) { custom = k; };
        s.recording = [this] { return recorder.recording(); };
        s.watch = [this](QObject* context, std::function<void()> changed) {
            QObject::connect(&recorder, &KeyRecorder::changed, context, changed);
        };
        recorder.setSettings(s);
        hold = std::make_unique<HoldKey>(s, tap);
        // What the application logs for the three events until a capture session takes them.
        hold->onBegin = [this] { calls << "begin"; PointLog::write("触发键 开始"); };
        hold->onEnd = [this] { calls << "end"; PointLog::write("触发键 结束"); };
        hold->onCancel = [this] { calls << "cancel"; PointLog::write("触发键 取消"); };
        hold->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return hold->tapsHealthy(); }, 5000));
    }
    void TearDown() override { qunsetenv("DADIDU_DADUZED_ODO"); }

    QString log() const {
        QFile f(logDir.path() + "/point.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Lets every event reach the GUI thread, then returns the calls so far and forgets them.
    QString settle(int ms = 400) {
        QTest::qWait(ms);
        const QString out = calls.join(',');
        calls.clear();
        return out;
    }
};

}

TEST_F(HoldKeyLive, LeftAltHoldTapClickAndEscape) {
    X11FocusWindow window;
    xdotool({"keydown", "Alt_L", "sleep", "0.5", "keyup", "Alt_L"});
    EXPECT_EQ(settle(), "begin,end");
    xdotool({"keydown", "Alt_L", "sleep", "0.1", "keyup", "Alt_L"});
    EXPECT_EQ(settle(), "");
    xdotool({"keydown", "Alt_L", "sleep", "0.5", "key", "Escape", "keyup", "Alt_L"});
    EXPECT_EQ(settle(), "begin,cancel");
    xdotool({"keydown", "Alt_L", "click", "1", "sleep", "0.4", "keyup", "Alt_L"});
    EXPECT_EQ(settle(), "");
    const QString text = log();
    EXPECT_EQ(text.count("触发键 开始"), 2) << text.toStdString();
    EXPECT_EQ(text.count("触发键 结束"), 1);
    EXPECT_EQ(text.count("触发键 取消"), 1);
}

TEST_F(HoldKeyLive, RecordedCombinationIsSwallowedAndToggles) {
    X11FocusWindow window;
    keys = {PointKey::fn, PointKey::leftOption, PointKey::custom};
    custom = CustomKey::fromJson(R"({"kind":"combo","code":35,"flags":786432,"key":"P"})");
    ASSERT_TRUE(custom);
    hold->restartTaps();  // the settings page's change signal does this in the application
    QTest::qWait(300);

    xdotool({"key", "ctrl+alt+p"});
    EXPECT_EQ(settle(), "begin");  // a short tap toggles the capture on
    xdotool({"key", "ctrl+p"});
    EXPECT_EQ(settle(), "");
    xdotool({"key", "ctrl+alt+p"});
    EXPECT_EQ(settle(), "end");

    const QString text = log();
    EXPECT_EQ(text.count("触发键 custom 按下 时刻"), 2) << text.toStdString();
    EXPECT_EQ(text.count("触发键 custom 松开 时刻"), 2) << text.toStdString();
    const QStringList got = window.received();
    EXPECT_EQ(got.count("p"), 1) << got.join(',').toStdString();  // only Ctrl+P reached the window
}

TEST_F(HoldKeyLive, RecorderRefusesALetterAndStoresSuperA) {
    X11FocusWindow window;
    recorder.start();
    QTest::qWait(200);
    xdotool({"key", "a"});
    QTest::qWait(300);
    EXPECT_TRUE(recorder.recording());
    EXPECT_FALSE(recorder.noteText().isEmpty());
    xdotool({"key", "super+a"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.recording(); }, 3000));
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->toJson(), R"({"kind":"combo","code":0,"flags":1048576,"key":"A"})");
    EXPECT_TRUE(keys.contains(PointKey::custom));
    // Holding Alt while recording started nothing.
    EXPECT_EQ(settle(0), "");
}
