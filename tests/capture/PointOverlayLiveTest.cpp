// The capture overlay on a real X server, driven with xdotool like a user's mouse. Runs only when the
// end-to-end scenario asks for it (VORNTIDE_LIVE_X11=1 on its own Xvfb with a window manager).
#include "capture/HUDControls.h"
#include "capture/PassThroughHost.h"
#include "capture/PointCanvas.h"
#include "capture/PointHUD.h"
#include "capture/PointOverlay.h"
#include "platform/ScreenGrab.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool live() { return qEnvironmentVariable("VORNTIDE_LIVE_X11") == "1" && qEnvironmentVariableIsSet("DISPLAY"); }

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << " " << args.join(' ').toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void xdotool(const QStringList& args) {
    run("xdotool", args);
    QTest::qWait(150);  // let the events arrive and be handled
}

QString focus() { return run("xdotool", {"getwindowfocus"}); }

// On a loaded machine a window manager that has just started sometimes lets the first map request
// of a client go unanswered; asking again gets the window on screen.
bool mapped(QWidget& w) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (QTest::qWaitForWindowExposed(w.windowHandle(), 5000)) return true;
        w.hide();
        QTest::qWait(100);
        w.show();
    }
    return false;
}

// A window of another kind holding the keyboard focus, with some text to look at.
class Target : public QWidget {
public:
    Target() {
        setWindowTitle("target");
        setGeometry(200, 150, 900, 500);
        show();
        activateWindow();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(250, 250, 245));
        QFont f;
        f.setPixelSize(22);
        p.setFont(f);
        p.drawText(QPoint(40, 80), "Hello World: the frozen frame");
    }
};

// The session's part of a capture, reduced to what the overlay needs: number marks, undo them.
struct Capture {
    PointOverlay overlay{QGuiApplication::primaryScreen()};
    QList<Mark> marks;
    Capture() {
        overlay.onMark = [this](const QRectF& r, const QList<QPointF>& s) {
            marks.append(Mark{marks.size() + 1, r, 0, s});
            overlay.setMarks(marks);
            overlay.setUndoRedo(true, false);
        };
        overlay.onUndo = [this] {
            if (!marks.isEmpty()) marks.removeLast();
            overlay.setMarks(marks);
            overlay.setUndoRedo(!marks.isEmpty(), true);
        };
        overlay.setCaption("拖动框选 · 单击打点 · 右键撤销 · 松开 Alt 贴出 · Esc 取消");
    }
};

}  // namespace

TEST(PointOverlayLive, MarksOnTheFrozenFrameWhileTheFocusStaysPut) {
    if (!live()) GTEST_SKIP() << "needs VORNTIDE_LIVE_X11=1 and a display";
    Target target;
    ASSERT_TRUE(mapped(target));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QProcess::execute("xdotool", {"windowfocus", QString::number(target.winId())});
        QTest::qWait(100);
        return focus() == QString::number(target.winId());
    }, 15000))
        << focus().toStdString() << " target " << target.winId();
    const QString before = focus();

    Capture c;
    QFuture<QImage> grab = ScreenGrab::capture(QGuiApplication::primaryScreen(), {c.overlay.windowId()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return grab.isFinished(); }, 5000));
    const QImage frame = grab.result();
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.size(), ScreenGrab::nativeRect(QGuiApplication::primaryScreen()).size());
    EXPECT_EQ(frame.pixelColor(250, 200), QColor(250, 250, 245));  // the target, as it was
    c.overlay.show(frame);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.overlay.window()->windowHandle(), 20000));
    QTest::qWait(200);
    EXPECT_EQ(focus(), before);

    // A drag from (500,300) to (600,350) makes one box.
    xdotool({"mousemove", "500", "300"});
    xdotool({"mousedown", "1"});
    for (int i = 0; i < 4; ++i) xdotool({"mousemove_relative", "--", "25", "12"});
    xdotool({"mousemove_relative", "--", "0", "2"});
    xdotool({"mouseup", "1"});
    ASSERT_EQ(c.marks.size(), 1);
    EXPECT_EQ(c.marks[0].rect, QRectF(500, 300, 100, 50));

    // A click is a point mark.
    xdotool({"mousemove", "800", "420"});
    xdotool({"click", "1"});
    ASSERT_EQ(c.marks.size(), 2);
    EXPECT_TRUE(c.marks[1].isPoint());
    EXPECT_EQ(c.marks[1].rect.topLeft(), QPointF(800, 420));

    const QString shots = qEnvironmentVariable("VORNTIDE_SHOT_DIR");
    if (!shots.isEmpty()) run("import", {"-window", "root", shots + "/overlay-marks.png"});

    // A right click undoes the point.
    xdotool({"click", "3"});
    ASSERT_EQ(c.marks.size(), 1);

    // The undo/redo/clear capsule takes its click; 20 px above it the canvas does.
    HUDControls* capsule = c.overlay.host()->hud()->controls();
    const QPoint middle = capsule->mapToGlobal(QPoint(capsule->width() / 2, capsule->height() / 2));
    const QPoint redo = capsule->button(HUDControls::redo)->mapToGlobal(
        capsule->button(HUDControls::redo)->rect().center());
    xdotool({"mousemove", QString::number(redo.x()), QString::number(redo.y())});
    xdotool({"click", "1"});  // redo is wired to nothing here: no mark, nothing else
    EXPECT_EQ(c.marks.size(), 1);
    xdotool({"mousemove", QString::number(middle.x() - 50), QString::number(middle.y())});
    xdotool({"click", "1"});  // the undo button
    EXPECT_EQ(c.marks.size(), 0);
    xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y() - 35)});
    xdotool({"click", "1"});
    EXPECT_EQ(c.marks.size(), 1);
    EXPECT_EQ(focus(), before);

    if (!shots.isEmpty()) run("import", {"-window", "root", shots + "/overlay-after.png"});
    c.overlay.orderOut();
}

TEST(PointOverlayLive, TheGrabLeavesOutOurShownWindow) {
    if (!live()) GTEST_SKIP() << "needs VORNTIDE_LIVE_X11=1 and a display";
    Target target;
    ASSERT_TRUE(mapped(target));
    QWidget toast(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    toast.setAttribute(Qt::WA_ShowWithoutActivating);
    toast.setGeometry(400, 300, 200, 60);
    toast.setStyleSheet("background: rgb(255, 0, 0);");
    toast.show();
    ASSERT_TRUE(mapped(toast));
    QTest::qWait(300);
    QFuture<QImage> grab = ScreenGrab::capture(QGuiApplication::primaryScreen(), {quint64(toast.winId())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return grab.isFinished(); }, 5000));
    EXPECT_EQ(grab.result().pixelColor(500, 330), QColor(250, 250, 245));
    EXPECT_TRUE(QTest::qWaitFor([&] { return toast.isVisible(); }, 1000));  // and it is back
}
