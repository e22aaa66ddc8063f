// The edit watch's comparison of a pasted text with the box it went into: a 50-character paste in a
// 100,000-character document, edited once (in its middle, or its first word), and the same paste alone.
#include "delivery/EditDiff.h"

#include <benchmark/benchmark.h>

namespace {
const QString pasted = "please ask Paul to review the cloud code change ok";

QString field(qsizetype size, const QString& from = "cloud", const QString& to = "Claude") {
    const QStringList words{"the", "report", "lists", "every", "open", "item", "and", "its", "owner", "today"};
    QString out;
    for (int i = 0; out.size() < size; ++i) out += words[i % words.size()] + (i % 13 == 12 ? ".\n" : " ");
    out.truncate(size);
    return out.insert(size / 2, QString(pasted).replace(from, to));
}

void ChangedRatioInALongField(benchmark::State& state) {
    const QString text = field(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(EditDiff::changedRatio(pasted, text));
}
BENCHMARK(ChangedRatioInALongField)->Arg(100000)->Arg(1000)->Unit(benchmark::kMillisecond);

void FixesInALongField(benchmark::State& state) {
    const QString text = field(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(EditDiff::fixes(pasted, text));
}
BENCHMARK(FixesInALongField)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first word fixed: the document's text runs right up to it.
void FixAtThePastesStartInALongField(benchmark::State& state) {
    const QString text = field(state.range(0), "please", "Pleaze");
    for (auto _ : state) benchmark::DoNotOptimize(EditDiff::fixes(pasted, text));
}
BENCHMARK(FixAtThePastesStartInALongField)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
