// GUI-thread cost of the permission model's periodic refresh when nothing changed: the call that hands
// the probes to their thread, and the publishing of an unchanged answer (which must signal nothing).
// The whole round trip with the real desktop probes is measured too, for the latency a user sees.
#include "base/Prefs.h"
#include "onboarding/Setup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
Setup::Probes quiet() {
    Setup::Probes p;
    p.accessibility = [] { return true; };
    p.desktopFolder = [] { return QString(); };
    p.canList = [](const QString&) { return true; };
    p.keysChosen = [] { return true; };
    p.x11Session = [] { return true; };
    p.xinput2 = [] { return true; };
    p.microphone = [] { return false; };
    return p;
}

// The GUI thread's share of one refresh: the hand-over, then publishing the unchanged answer.
void UnchangedRefreshOnTheGuiThread(benchmark::State& state) {
    Setup setup(quiet());
    int changes = 0;
    QObject::connect(&setup, &Setup::changed, [&changes] { ++changes; });
    const Setup::Flags same{true, true, true, false};
    setup.publish(same);
    const int before = changes;
    for (auto _ : state) {
        setup.refresh();
        setup.publish(same);
        QEventLoop loop;
        QObject::connect(&setup, &Setup::refreshed, &loop, &QEventLoop::quit);
        state.PauseTiming();
        loop.exec();  // the probes' thread answers; not GUI-thread work
        state.ResumeTiming();
    }
    if (changes != before) state.SkipWithError("an unchanged refresh signalled a change");
}
BENCHMARK(UnchangedRefreshOnTheGuiThread)->Unit(benchmark::kMicrosecond);

// From refresh() to the published answer with this machine's real probes.
void RoundTripWithTheDesktopProbes(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&setup, &Setup::refreshed, &loop, &QEventLoop::quit);
        setup.refresh();
        loop.exec();
    }
}
BENCHMARK(RoundTripWithTheDesktopProbes)->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Prefs::store().open(dir.path() + "/prefs.json");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
