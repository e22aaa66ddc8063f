// The screenshot folder at size: listing 2,000 screenshots, and the tray panel over 500 of them from
// the click to its first full paint (the store's rescan, the panel's layout and the visible cells).
// Thumbnails load off the GUI thread, so the painted panel shows cards first.
#include "shots/ShotGrid.h"
#include "shots/ShotPanelView.h"
#include "shots/ShotStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// A folder of `count` small PNG screenshots (one encoded picture written under every name).
QString folderOf(int count) {
    static QTemporaryDir root;
    const QString dir = root.path() + QStringLiteral("/%1").arg(count);
    if (QDir(dir).exists()) return dir;
    QDir().mkpath(dir);
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(dir + "/first.png");
    for (int i = 0; i < count; ++i) QFile::copy(dir + "/first.png", dir + QStringLiteral("/Screenshot %1.png").arg(i));
    QFile::remove(dir + "/first.png");
    return dir;
}

void BM_Scan(benchmark::State& state) {
    const QString dir = folderOf(int(state.range(0)));
    for (auto _ : state) {
        ShotStore store(dir, nullptr);
        store.scan();
        benchmark::DoNotOptimize(store.shots().size());
    }
}

void BM_PanelPainted(benchmark::State& state) {
    const QString dir = folderOf(int(state.range(0)));
    ShotStore store(dir, nullptr);
    store.scan();
    for (auto _ : state) {
        store.scan();
        ShotPanelView view(store, ShotPanelView::Actions{}, 600, true);
        view.resize(view.sizeHint());
        view.show();
        view.grid()->layOut();
        QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        state.counters["cells"] = double(view.grid()->cells().size());
    }
}
}

BENCHMARK(BM_Scan)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelPainted)->Arg(500)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
