// Cost of rendering a capture's figure from a full-resolution screen image.
#include "capture/PointImage.h"

#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// A screen-like picture: flat panels and lines of text, the way real screenshots compress.
QImage screen(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(246, 243, 237));
    QPainter p(&img);
    p.fillRect(QRect(w / 20, h / 20, w * 9 / 10, h * 9 / 10), Qt::white);
    QFont font;
    // Sizes follow the height in whole pixels: at 1964 the font is 28 and the line step 49, at
    // 1080 they are 15 and 27.
    font.setPixelSize(h / 70);
    p.setFont(font);
    p.setPen(QColor(36, 51, 61));
    // Needs h of at least 40: below that h / 40 is 0 and y stops advancing.
    for (int y = h / 10; y < h * 9 / 10; y += h / 40)
        p.drawText(w / 10, y, QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789 — 设置面板 通知"));
    return img;
}

// All coordinates lie within 1512 x 982, so one list fits both screen sizes used below. The third
// mark has an empty rectangle, and only the second carries points.
const QList<Mark> marks{
    Mark{1, QRectF(80, 60, 300, 40), 0.8, {}},
    Mark{2, QRectF(900, 100, 200, 60), 3.1, {{900, 130}, {1000, 100}, {1100, 130}, {1000, 160}, {905, 128}}},
    Mark{3, QRectF(700, 500, 0, 0), 5.4, {}},
};

// The screen is drawn once, before the timed loop. Its pixel size is points times pixelsPerPoint:
// 1512 x 982 at 2 gives 3024 x 1964.
void figure(benchmark::State& state, QSizeF points, int pixelsPerPoint, QList<Mark> list) {
    const QImage full = screen(int(points.width()) * pixelsPerPoint, int(points.height()) * pixelsPerPoint);
    PointImage::Options options;
    options.figure = 2;
    for (auto _ : state) benchmark::DoNotOptimize(PointImage::make(full, points, list, options));
}

// Takes the same picture size, marks and options as BM_FigureThreeMarksRetina but calls render
// instead of make, so the two times compare directly.
void BM_RenderOnlyRetina(benchmark::State& state) {
    const QImage full = screen(3024, 1964);
    PointImage::Options options;
    options.figure = 2;
    for (auto _ : state) benchmark::DoNotOptimize(PointImage::render(full, {1512, 982}, marks, options));
}

void BM_FigureThreeMarksRetina(benchmark::State& s) { figure(s, {1512, 982}, 2, marks); }
void BM_FigureWholeRetinaScreen(benchmark::State& s) { figure(s, {1512, 982}, 2, {}); }
void BM_FigureThreeMarks1080p(benchmark::State& s) { figure(s, {1920, 1080}, 1, marks); }

BENCHMARK(BM_RenderOnlyRetina)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FigureThreeMarksRetina)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FigureWholeRetinaScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FigureThreeMarks1080p)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform plugin while the application object is constructed, so this has to
    // come first; it also replaces any value from the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
