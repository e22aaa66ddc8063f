// Cost of reading the text under one box mark of ordinary interface text (Tesseract, eng + chi_sim).
#include "capture/MarkReader.h"
#include "platform/TextRecognizer.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Draws one line of text on a plain grey screen and times how long reading it back through a box
// mark takes, at single and double scale and in two scripts. The engine's start is measured apart,
// on a tiny blank image with no text to read.
QImage screen(const QString& text, const QString& family, int scale) {
    QImage image(1920 * scale, 1080 * scale, QImage::Format_RGB32);
    image.fill(QColor(246, 246, 246));
    QPainter p(&image);
    QFont font(family);
    font.setPixelSize(14 * scale);
    p.setFont(font);
    p.setPen(QColor(30, 30, 30));
    p.drawText(QPoint(110, 124) * scale, text);
    return image;
}

// Kept in unscaled units for both scales. The text starts at (110, 124), inside the box's 100 to
// 400 by 100 to 140; at scale 2 it is drawn at (220, 248).
const Mark box{1, QRectF(100, 100, 300, 40), 0, {}};

void read(benchmark::State& state, const QString& text, const QString& family, int scale) {
    const QImage full = screen(text, family, scale);
    // This untimed read proves the text comes back exactly, and takes any first-use cost out of
    // the loop.
    if (MarkReader::read(full, scale, box) != text) state.SkipWithError("misread");
    for (auto _ : state) benchmark::DoNotOptimize(MarkReader::read(full, scale, box));
}

void BM_BoxEnglish1x(benchmark::State& s) { read(s, "Hello World", "DejaVu Sans", 1); }
void BM_BoxEnglish2x(benchmark::State& s) { read(s, "Hello World", "DejaVu Sans", 2); }
void BM_BoxChinese1x(benchmark::State& s) { read(s, "设置面板通知中心", "Noto Sans CJK SC", 1); }

void BM_EngineStart(benchmark::State& state) {
    for (auto _ : state) {
        QImage tiny(40, 20, QImage::Format_RGB32);
        tiny.fill(Qt::white);
        benchmark::DoNotOptimize(TextRecognizer::lines(tiny));
    }
}

// Registered first and run once, so that no earlier benchmark has already used the recogniser.
BENCHMARK(BM_EngineStart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxEnglish1x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxEnglish2x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxChinese1x)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
