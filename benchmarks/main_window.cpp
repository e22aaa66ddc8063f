// The main window with a long history: the home page's figures over 10,000 records, a keystroke in a
// 1,000-line vocabulary with its file write, and a show of the window (made, laid out and painted)
// before the records arrive. Run off screen: QT_QPA_PLATFORM=offscreen bench_main_window.
#include "base/Paths.h"
#include "base/Prefs.h"
#include "history/HistoryStore.h"
#include "window/HomeSide.h"
#include "window/MainModel.h"
#include "window/MainView.h"
#include "window/MainWindow.h"
#include "window/VocabPage.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QList<PointRecord> records(int count) {
    QList<PointRecord> out;
    const QDateTime start(QDate(2025, 1, 1), QTime(8, 0));
    for (int i = 0; i < count; ++i) {
        PointRecord r;
        r.id = count - i;
        r.date = start.addSecs(qint64(count - i) * 600);
        r.raw = QString::fromUtf8("把这个按钮改成蓝色，标题再大一点 %1").arg(i);
        r.pasted = QString::fromUtf8("图1\n") + r.raw;
        r.figure = 1;
        r.textSeconds = 0.5 + (i % 40) / 10.0;
        r.audioSeconds = 4.2;
        r.markCount = 2;
        r.translated = i % 7 == 0;
        r.imageAndTextSent = true;
        out << r;
    }
    return out;
}

// An isolated home for the whole run, so the vocabulary file and prefs are the benchmark's own.
struct Home {
    QTemporaryDir root;
    Home() {
        qputenv("CFFIXED_USER_HOME", QFile::encodeName(root.path()));
        Prefs::store().open(Paths::config() + "/prefs.json");
    }
};

void BM_HomeSideRender(benchmark::State& state) {
    HistoryStore history(records(10'000));
    HomeSide side(&history);
    side.resize(340, 600);
    QImage target(680, 1200, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(2);
    for (auto _ : state) {
        emit history.recordsChanged();  // recomputes every figure
        side.render(&target);
    }
}

void BM_VocabKeystroke(benchmark::State& state) {
    Home home;
    QStringList lines;
    for (int i = 0; i < 1000; ++i) lines << QStringLiteral("Word%1 Project").arg(i);
    VocabPage page;
    page.editor()->setPlainText(lines.join('\n'));
    page.editor()->moveCursor(QTextCursor::End);
    for (auto _ : state) page.editor()->textCursor().insertText(QStringLiteral("a"));  // counts and writes the file
}

void BM_MainWindowShow(benchmark::State& state) {
    Home home;
    // 10,000 lines in the history the window loads.
    const QString account = home.root.path() + "/account";
    QDir().mkpath(account + "/history");
    qputenv("DADIDU_DADUZED_ODO", QFile::encodeName(account));
    QFile file(account + "/history/history.jsonl");
    file.open(QIODevice::WriteOnly);
    for (const PointRecord& r : records(10'000))
        file.write(QJsonDocument(QJsonObject{{"time", r.date.toString("yyyy-MM-dd HH.mm.ss")}, {"raw", r.raw},
                                             {"pasted", r.pasted}, {"text_s", *r.textSeconds}})
                       .toJson(QJsonDocument::Compact) + '\n');
    file.close();
    for (auto _ : state) {
        MainWindow main;
        main.show();  // the records load in the background and arrive later
        main.window()->grab();
        state.PauseTiming();
        main.hide();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_HomeSideRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VocabKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainWindowShow)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
