// The root-window grab against a live X server. Runs only when the end-to-end scenario asks for it
// (VORNTIDE_LIVE_X11=1 on its own Xvfb), never against a desktop in use.
#include "platform/x11/X11ScreenGrab.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

bool live() { return qEnvironmentVariable("VORNTIDE_LIVE_X11") == "1" && qEnvironmentVariableIsSet("DISPLAY"); }

// A plain window in one colour, without a frame, at the top-left of the screen.
struct Swatch : QWidget {
    QColor colour = Qt::red;
    Swatch() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) { setGeometry(0, 0, 320, 200); }
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
    void paintIn(QColor c) {
        colour = c;
        repaint();
        QGuiApplication::sync();  // drawn on the server when the round trip returns
    }
};

const QRect area(20, 20, 200, 120);

struct Fixture : ::testing::Test {
    void SetUp() override {
        if (!live()) GTEST_SKIP() << "needs VORNTIDE_LIVE_X11=1 and its own X server";
        swatch.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&swatch));
        swatch.paintIn(Qt::red);
    }
    void TearDown() override { X11ScreenGrab::useSharedMemory(true); }
    Swatch swatch;
};

QRgb middle(const QImage& i) { return i.pixel(i.width() / 2, i.height() / 2) & 0xffffff; }

}  // namespace

using X11ScreenGrabLive = Fixture;

TEST_F(X11ScreenGrabLive, SharedMemoryAndTheSocketSeeTheSamePixels) {
    const QImage shared = X11ScreenGrab::grab(area);
    X11ScreenGrab::useSharedMemory(false);
    const QImage socket = X11ScreenGrab::grab(area);
    ASSERT_FALSE(shared.isNull());
    ASSERT_FALSE(socket.isNull());
    EXPECT_EQ(shared.size(), area.size());
    EXPECT_EQ(middle(shared), 0xff0000u);
    EXPECT_EQ(shared.convertToFormat(QImage::Format_RGB32), socket.convertToFormat(QImage::Format_RGB32));
}

// A frame still held (a capture being delivered) is never written over by the next grab; once it is
// let go, its memory serves the next grab.
TEST_F(X11ScreenGrabLive, AHeldFrameKeepsItsPixelsAndAFreedOneIsReused) {
    QImage first = X11ScreenGrab::grab(area);
    ASSERT_FALSE(first.isNull());
    const uchar* firstMemory = first.constBits();
    swatch.paintIn(Qt::blue);
    const QImage second = X11ScreenGrab::grab(area);
    EXPECT_EQ(middle(first), 0xff0000u);
    EXPECT_EQ(middle(second), 0x0000ffu);
    EXPECT_NE(second.constBits(), firstMemory);

    first = QImage();
    swatch.paintIn(Qt::green);
    const QImage third = X11ScreenGrab::grab(area);
    EXPECT_EQ(middle(third), 0x00ff00u);
    EXPECT_EQ(third.constBits(), firstMemory);
    EXPECT_EQ(middle(second), 0x0000ffu);
}

TEST_F(X11ScreenGrabLive, ARectangleOffTheScreenIsNothing) {
    for (bool shm : {true, false}) {
        X11ScreenGrab::useSharedMemory(shm);
        EXPECT_TRUE(X11ScreenGrab::grab(QRect(-50, -50, 100, 100)).isNull()) << shm;
        EXPECT_TRUE(X11ScreenGrab::grab(QRect(0, 0, 100000, 100)).isNull()) << shm;
    }
}

// A worker's connection whose server goes away fails its grabs: the worker never ends the process,
// which the GUI thread's own connection does (an exit from a worker ran the static destructors under
// the GUI thread at every logout). The server here is one of the test's own.
TEST_F(X11ScreenGrabLive, AWorkersGrabFailsOnceItsServerIsGoneAndTheProcessLives) {
    QProcess server;
    server.start("sh", {"-c", "exec Xvfb -displayfd 1 -nolisten tcp -screen 0 64x64x24 2>/dev/null"});
    ASSERT_TRUE(server.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.canReadLine(); }, 20000)) << "Xvfb did not start";
    const QByteArray display = ":" + server.readLine().trimmed();
    const QByteArray ours = qgetenv("DISPLAY");
    std::mutex lock;
    std::condition_variable moved;
    int step = 0;  // 1: the worker grabbed, 2: the server is gone
    QImage before, after;
    qputenv("DISPLAY", display);  // for the worker's connection alone
    std::thread worker([&] {
        before = X11ScreenGrab::grab(QRect(0, 0, 32, 32));  // opens this thread's connection
        std::unique_lock hold(lock);
        step = 1;
        moved.notify_all();
        moved.wait(hold, [&] { return step == 2; });
        after = X11ScreenGrab::grab(QRect(0, 0, 32, 32));
    });
    {
        std::unique_lock hold(lock);
        moved.wait(hold, [&] { return step == 1; });
    }
    qputenv("DISPLAY", ours);
    server.terminate();  // it removes its lock and socket on the way out
    if (!server.waitForFinished(10000)) server.kill();
    {
        std::lock_guard hold(lock);
        step = 2;
    }
    moved.notify_all();
    worker.join();
    EXPECT_FALSE(before.isNull());
    EXPECT_TRUE(after.isNull());
}
