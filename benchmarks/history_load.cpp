// The history behind the records page: loading 10,000 lines of about 1 KB with 500 capture images in
// the screenshot folder, one search keystroke over 10,000 records, and the statistics line.
#include "base/Fmt.h"
#include "history/HistoryStats.h"
#include "history/HistoryStore.h"
#include "history/PointRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Writes a history into a temporary folder and measures three uses of it: loading the file,
// filtering the loaded records by a query, and building the statistics. The folder is made at the
// first call of folder() and then shared, so the benchmarks read the same data. Loading is timed
// only in the first one; the other two load before their loop and time the work on records in
// memory.
constexpr int lines = 10'000;
constexpr int images = 500;

struct Folder {
    QTemporaryDir root;
    // Members initialise in declaration order, so root must stay above the two paths built from
    // it.
    QString file = root.path() + "/history.jsonl";
    QString shots = root.path() + "/shots";

    Folder() {
        QDir().mkpath(shots);
        const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
        const QString said = QString::fromUtf8("把这个按钮改成蓝色，标题再大一点，下面那行删掉，然后看看 layout 对不对。");
        QByteArray text;
        for (int i = 0; i < lines; ++i) {
            // At ten minutes apart, 10,000 records spread over about 69 days.
            const QDateTime at = start.addSecs(qint64(i) * 600);
            QJsonObject o{{"time", Fmt::fileStamp(at)},
                          {"raw", said + QString::number(i)},
                          {"pasted", QString("图%1\n").arg(i % 9 + 1) + said + said + said},
                          {"how", "stream 0.31 s, clean-up 0.42 s, total 0.93 s"},
                          {"text_s", 0.5 + (i % 40) / 10.0},
                          {"text_ms", 500 + (i % 40) * 100},
                          {"image_s", 0.12},
                          {"asr", "cloud"},
                          {"version", "0.1.0"},
                          {"image_and_text_sent", true},
                          {"translated", false},
                          {"audio_s", 4.2},
                          {"mic", "Built-in Microphone"},
                          {"level", "peak -6 dB, mean -28 dB"},
                          {"place", QJsonObject{{"app", i % 3 ? "Firefox" : "XTerm"}, {"title", "Untitled"}}},
                          {"marks", QJsonArray{QJsonObject{{"n", 1}, {"x", 10}, {"y", 20}, {"w", 300}, {"h", 120}}}}};
            // Every 20th record gets a file, 10,000 / 20 = 500 in all; the 250 at multiples of 40
            // also name it in their line.
            if (i % 20 == 0) {
                // Records fall on whole minutes, so two seconds earlier is in the minute before:
                // the record of 08:00:00 gets an image stamped for 07:59:58.
                const QString name = "圈来讲 " + Fmt::fileStamp(at.addSecs(-2)) + ".png";
                QFile(shots + "/" + name).open(QIODevice::WriteOnly);
                if (i % 40 == 0) o["image"] = name;  // the rest are found by the minute rule
            }
            o["figure"] = i % 9 + 1;
            // The JSON writer escapes the line break inside "pasted", so a record stays on one
            // line and the newline added here is what separates records.
            text += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
        }
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(text);
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

void LoadTenThousandLines(benchmark::State& state) {
    for (auto _ : state) {
        const auto records = PointRecord::load(folder().file, folder().shots);
        if (records.size() != lines) state.SkipWithError("wrong record count");
    }
    state.counters["bytes"] = double(QFileInfo(folder().file).size());
}
BENCHMARK(LoadTenThousandLines)->Unit(benchmark::kMillisecond);

void SearchKeystroke(benchmark::State& state) {
    const auto records = PointRecord::load(folder().file, folder().shots);
    // The first two occur in every record's text, the app name Firefox is in two records of three
    // but in other case, and zzz is in none. The reported time is a mean over this rotation.
    const QStringList queries{"蓝", "layout", "FIREFOX", "zzz"};
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(HistoryStore::days(records, queries[i++ % queries.size()]));
}
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMillisecond);

void StatisticsLine(benchmark::State& state) {
    const auto records = PointRecord::load(folder().file, folder().shots);
    for (auto _ : state) benchmark::DoNotOptimize(HistoryStats(records));
}
BENCHMARK(StatisticsLine)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
