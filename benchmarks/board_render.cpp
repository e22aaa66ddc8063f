// Cost of the marketing renders: one brush-ring mask, a whole board, the hero and the icon files.
#include "base/BrandFonts.h"
#include "base/Typo.h"
#include "mockups/BoardPoint.h"
#include "mockups/BoardView.h"
#include "mockups/BrushEnso.h"
#include "mockups/IconArt.h"
#include "mockups/IconSheet.h"
#include "mockups/MockWidget.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_BrushMask(benchmark::State& state) {
    const BrushEnso::Key key{0.5, 0.5, 0.28, false, state.range(0) != 0};
    for (auto _ : state) benchmark::DoNotOptimize(BrushEnso::render(key));
}

// Everything a mode does but the file write: layout, paint at scale, sRGB conversion, PNG.
QByteArray png(QSizeF size, double scale, const MockPaint::Draw& draw) { return MockWidget(size, draw).png(scale); }

void BM_Board(benchmark::State& state) {
    const Brand& brand = state.range(0) == 0 ? Brands::native() : state.range(0) == 1 ? Brands::ink() : Brands::signal();
    const BoardView view{brand};
    for (auto _ : state) benchmark::DoNotOptimize(png(view.size(), 2, [&](QPainter& p) { view.paint(p); }));
}

void BM_Hero(benchmark::State& state) {
    const BoardPoint view{Brands::ink(), 2, std::nullopt, false};
    for (auto _ : state) benchmark::DoNotOptimize(png(BoardPoint::size, 2, [&](QPainter& p) { view.paint(p); }));
}

// The icons mode from a cold cache (one iteration): the sheet and the four icons, two masks drawn.
void BM_Icons(benchmark::State& state) {
    for (auto _ : state) {
        const IconSheet sheet;
        benchmark::DoNotOptimize(png(sheet.size(), 2, [&](QPainter& p) { sheet.paint(p); }));
        for (IconConcept c : IconConcepts::all) {
            const IconArt art{c};
            benchmark::DoNotOptimize(png(IconArt::size, 1, [&](QPainter& p) { art.paint(p); }));
        }
    }
}

BENCHMARK(BM_BrushMask)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Board)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hero)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Icons)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BrandFonts::registerAll();
    Typo::useBrandSystemFont(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
