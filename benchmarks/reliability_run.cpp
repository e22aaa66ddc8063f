// The reliability run with every family in place, and each family on its own (in run order), in a
// scratch home: how long `--reliability-check` keeps a developer or CI waiting.
#include "base/BrandFonts.h"
#include "base/Offscreen.h"
#include "base/Typo.h"
#include "checks/ReliabilityCheck.h"
#include "checks/reliability/ReliabilityRun.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

Reporter quiet() {
    return Reporter([](const QString& line) {
        if (line.startsWith(QLatin1String("FAIL "))) qWarning("%s", qPrintable(line));
    });
}

void WholeRun(benchmark::State& state) {
    for (auto _ : state) {
        Reporter reporter = quiet();
        benchmark::DoNotOptimize(QCoro::waitFor(ReliabilityCheck::run(ReliabilityFamilies::all(), reporter, std::nullopt)));
    }
}
BENCHMARK(WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void OneFamily(benchmark::State& state) {
    const QList<Family> one{ReliabilityFamilies::all().at(state.range(0))};
    for (auto _ : state) {
        Reporter reporter = quiet();
        QCoro::waitFor(ReliabilityCheck::run(one, reporter, std::nullopt));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("CFFIXED_USER_HOME", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Offscreen::active = true;
    BrandFonts::registerAll();
    Typo::useBrandSystemFont(true);
    // One benchmark per family, numbered in run order.
    for (qsizetype i = 0; i < ReliabilityFamilies::all().size(); ++i)
        benchmark::RegisterBenchmark("OneFamily", OneFamily)->Arg(i)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
