// Cost of the reads the trigger-key taps make on every input event, and of a text lookup.
#include "base/L.h"
#include "base/Prefs.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void PointKeys(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::pointKeys());
}
BENCHMARK(PointKeys);

void CustomKeyCached(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::customKey());
}
BENCHMARK(CustomKeyCached);

void LookupWithArgument(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(L("鼠标键 %ld", 6));
}
BENCHMARK(LookupWithArgument);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Declared before the benchmarks run and destroyed when main returns, so the folder outlasts
    // every read.
    QTemporaryDir dir;
    qputenv("DUZIVO_LANG", "en");
    // The store is opened on the scratch file before the setters, so the values timed are the ones
    // set here, not the user's own.
    Prefs::store().open(dir.path() + "/prefs.json");
    // Both setters run once, ahead of the benchmarks, which leaves only reads in the timed loops.
    Prefs::setPointKeys({PointKey::fn, PointKey::custom});
    Prefs::setCustomKey(CustomKey{CustomKey::Kind::combo, 35, 0x1E0000, "P"});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
