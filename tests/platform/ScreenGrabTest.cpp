#include "platform/ScreenGrab.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {
QImage waitFor(QFuture<QImage> f, int ms = 10000) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.isFinished(); }, ms));
    return f.isFinished() ? f.result() : QImage();
}
}  // namespace

TEST(ScreenGrab, ReadsTheWholeScreenAtItsPixelSize) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect asked;
    const QImage image = waitFor(ScreenGrab::capture(screen, {}, [&](const QRect& r) {
        asked = r;
        QImage i(r.size(), QImage::Format_RGB32);
        i.fill(Qt::red);
        return i;
    }));
    EXPECT_EQ(asked, ScreenGrab::nativeRect(screen));
    EXPECT_EQ(image.size(), asked.size());
}

TEST(ScreenGrab, AGrabThatHangsEndsWithNothingAtTheTimeLimit) {
    // Shared with the hung grab, which outlives this test's frame.
    auto release = std::make_shared<std::atomic<bool>>(false);
    QElapsedTimer clock;
    clock.start();
    const QImage image = waitFor(ScreenGrab::capture(QGuiApplication::primaryScreen(), {},
                                                     [release](const QRect& r) {
                                                         while (!*release) std::this_thread::sleep_for(5ms);
                                                         return QImage(r.size(), QImage::Format_RGB32);
                                                     },
                                                     200ms));
    EXPECT_TRUE(image.isNull());
    EXPECT_GE(clock.elapsed(), 190);
    *release = true;
}

TEST(ScreenGrab, OurExcludedWindowIsOffScreenDuringTheGrabAndBackAfter) {
    QWidget toast;
    toast.resize(200, 40);
    toast.show();
    QWidget other;
    other.resize(100, 40);
    other.show();
    QFuture<QImage> f = ScreenGrab::capture(QGuiApplication::primaryScreen(), {quint64(toast.winId())},
                                            [&](const QRect& r) { return QImage(r.size(), QImage::Format_RGB32); });
    EXPECT_FALSE(toast.isVisible());
    EXPECT_TRUE(other.isVisible());
    EXPECT_FALSE(waitFor(f).isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return toast.isVisible(); }, 10000));
}

TEST(ScreenGrab, NoScreenIsNothing) { EXPECT_TRUE(waitFor(ScreenGrab::capture(nullptr, {})).isNull()); }
