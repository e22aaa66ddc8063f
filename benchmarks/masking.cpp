// Cost of the three-pass masking check on a full 5K screen (Tesseract bands in parallel, one engine
// per thread, loaded before the timing starts). Run pinned to two cores to see the budget hold on a
// small machine:
//   taskset -c 0,1 build/bin/bench_masking
#include "base/BrandFonts.h"
#include "shots/PrivacyEngineCheck.h"
#include "shots/Redactor.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Lines of text from edge to edge, an address in every one.
QImage denseScreen(int rows, int pitch, int px) {
    BrandFonts::registerAll();
    QImage image(5120, 2880, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font(QStringLiteral("Geist"));
    font.setPixelSize(px);
    p.setFont(font);
    p.setPen(Qt::black);
    const QString filler = QStringLiteral(" verification notes for the build queue, the release checklist and the review of last week");
    for (int i = 0; i < rows; ++i) {
        const QString line = QStringLiteral("Synthetic test row %1: synthetic.person@example.test").arg(i) + filler + filler;
        p.drawText(QPoint(20, 60 + pitch * i), line);
    }
    return image;
}

void check(benchmark::State& state, const QImage& image, int least) {
    for (auto _ : state) {
        const auto masked = Redactor::checked(image);
        if (!masked) return state.SkipWithError("no result");
        state.counters["boxes"] = masked->count;
        if (masked->count < least) state.SkipWithError("addresses missed");
    }
}

void BM_EdgeToEdge46px(benchmark::State& s) { check(s, denseScreen(38, 74, 46), 38); }
void BM_WarmUpImage(benchmark::State& s) { check(s, PrivacyEngineCheck::image(), PrivacyEngineCheck::copies); }

BENCHMARK(BM_EdgeToEdge46px)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_WarmUpImage)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("OMP_THREAD_LIMIT", "1");
    QApplication app(argc, argv);
    // Each band thread loads its engines once and keeps them; the application's warm-up does this
    // before the first real scan, so the figures below are of warm engines.
    Redactor::checked(PrivacyEngineCheck::image());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
