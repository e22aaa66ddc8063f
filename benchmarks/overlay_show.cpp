// Key down to the overlay on screen with the frozen frame: the screen grab, the panel built, the
// frame set and the first paint done. Needs an X display (run it under Xvfb at 1920 x 1080).
#include "capture/PointCanvas.h"
#include "capture/PointHUD.h"
#include "capture/OverlayStyle.h"
#include "capture/PointOverlay.h"
#include "platform/ScreenGrab.h"

#include <QApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

QImage grabNow(QScreen* screen, const QList<quint64>& excluding) {
    QFuture<QImage> f = ScreenGrab::capture(screen, excluding);
    while (!f.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return f.result();
}

bool waitExposed(QWidget& w) {
    QElapsedTimer clock;
    clock.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return w.windowHandle() && w.windowHandle()->isExposed();
}

void BM_Grab(benchmark::State& state) {
    QScreen* screen = QGuiApplication::primaryScreen();
    for (auto _ : state) benchmark::DoNotOptimize(grabNow(screen, {}));
    state.counters["pixels"] = double(ScreenGrab::nativeRect(screen).width() * ScreenGrab::nativeRect(screen).height());
}

// As a capture does it: panel built, grab without it, frame in, panel up and painted once.
void BM_KeyDownToFrozenFrame(benchmark::State& state) {
    QScreen* screen = QGuiApplication::primaryScreen();
    for (auto _ : state) {
        PointOverlay overlay(screen);
        const QImage frame = grabNow(screen, {overlay.windowId()});
        overlay.show(frame);
        if (!waitExposed(overlay)) state.SkipWithError("not shown");
        overlay.canvas()->repaint();  // the first full paint of the frozen frame under the veil
        QCoreApplication::processEvents();
        state.PauseTiming();
        overlay.orderOut();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_CanvasRepaintDuringDrag(benchmark::State& state) {
    QScreen* screen = QGuiApplication::primaryScreen();
    PointOverlay overlay(screen);
    overlay.show(grabNow(screen, {overlay.windowId()}));
    waitExposed(overlay);
    PointCanvas* canvas = overlay.canvas();
    canvas->mouseDown({100, 100});
    double x = 100;
    for (auto _ : state) {
        x = x > 1500 ? 100 : x + 7;
        canvas->mouseDragged({x, 100 + x / 3});
        canvas->repaint();
    }
    canvas->rightMouseDown();
}

// The heard-text bubble under a long preview (state.range(0) characters): only its tail is laid out.
void BM_HeardBubble(benchmark::State& state) {
    QString text;
    while (text.size() < state.range(0)) text += QStringLiteral("word%1 ").arg(text.size());
    for (auto _ : state) benchmark::DoNotOptimize(PointHUD::headTruncated(text, OverlayStyle::font(15), 528, 3));
}

BENCHMARK(BM_HeardBubble)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(1 << 20);
BENCHMARK(BM_Grab)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyDownToFrozenFrame)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_CanvasRepaintDuringDrag)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
