/*
 * Replays recordings through the live recogniser and prints how long the tidied text took after
 * the audio ended. For each file, one() finds marks, wires a Run together, plays the audio on a
 * worker pool and then awaits report(). Recognised pieces travel back to the speculator through
 * queued calls, and report() uses its early result or falls back to an ordinary request. Files run
 * strictly one after another, so their timings do not overlap.
 */
#include "checks/LiveTest.h"

#include "capture/PointText.h"
#include "checks/PacedFeed.h"
#include "checks/Speculator.h"
#include "speech/AudioSink.h"
#include "speech/LiveSpeech.h"
#include "speech/PointAPI.h"
#include "base/Paths.h"
#include "platform/SpeechRecognizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>
#include <QTextStream>
#include <QThreadPool>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>

#include <cmath>

namespace LiveTest {
namespace {

const QStringList kPointing = {QStringLiteral("这个"), QStringLiteral("这里"), QStringLiteral("这块")};

bool containsAny(const QString& text, const QStringList& words) {
    for (const QString& w : words)
        if (text.contains(w)) return true;
    return false;
}

// Numbers follow marksAt(), which gives out 1 to 3; any other number gets an empty string.
QString sampleText(qint64 number) {
    switch (number) {
    case 1: return QStringLiteral("主题色 / 保存 / 取消");
    case 2: return QStringLiteral("版本 0.2.0 / 检查更新");
    case 3: return QStringLiteral("设置 / 关于");
    default: return {};
    }
}

QString joined(const QList<LocalSpeech::Piece>& pieces) {
    QString text;
    for (const auto& p : pieces) text += p.text;
    return text;
}

// What one file needs on the GUI thread while its audio plays elsewhere.
struct Run {
    QString path;
    std::unique_ptr<PacedFeed> feed;
    std::unique_ptr<AudioSink> sink;
    std::shared_ptr<LiveSpeech> live;
    Speculator speculator;
    QList<Mark> marks;
    QJsonArray boxes;
    // Time zero for the marks and the printed times of heard pieces.
    QElapsedTimer start;
    // Starts when playback is over and the sink is closed; the waits printed in the report count
    // from here.
    QElapsedTimer released;
    // Receiver of the queued calls from heard(). It is declared last and so destroyed first, which
    // drops calls still waiting before the other members go.
    QObject context;

    // The callbacks capture this, so the Run must stay at one address; one() keeps it on the heap.
    void configureSpeculator() {
        Speculator& s = speculator;
        s.marks = [this] {
            const double now = start.nsecsElapsed() / 1e9;
            QList<Mark> due;
            // Offers only marks whose moment has passed: with marks at 1.2 and 3.8 and 2.0 seconds
            // elapsed, just the first is returned.
            for (const Mark& m : marks)
                if (m.at <= now) due << m;
            return due;
        };
        s.boxes = [](const QList<Mark>& m) { return payload(m, true); };
        s.elapsed = [this] { return start.nsecsElapsed() / 1e9; };
    }

    // Takes pieces from the recogniser and passes them to the thread that owns context, so
    // speculator state is changed there and not in the callback itself.
    void heard(const QList<LocalSpeech::Piece>& pieces, bool settled) {
        if (qEnvironmentVariableIsSet("DOVR_DEBUG")) {
            QTextStream err(stdout);
            err << QString::asprintf("%.2f 听到%s", start.nsecsElapsed() / 1e9, settled ? "(定稿)" : "") << ' '
                << joined(pieces) << Qt::endl;
        }
        QPointer<QObject> guard(&context);
        QMetaObject::invokeMethod(&context, [this, guard, pieces, settled] {
            // Pieces that arrive after report() has closed the speculator are ignored, so they
            // cannot start another early request.
            if (!guard || speculator.closed) return;
            // Each update replaces the latest pieces, but only a settled one fires a request.
            speculator.latest = pieces;
            if (settled) speculator.fire();
        }, Qt::QueuedConnection);
    }

    // Needs an open feed, whose format the sink takes over. On false, one() leaves the file
    // without a report.
    bool makeSink() {
        // Falls back to en_US when the preferred locale has no model installed.
        const QString locale = SpeechRecognizer::hasModel(LocalSpeech::locale()) ? LocalSpeech::locale() : QStringLiteral("en_US");
        live = std::make_shared<LiveSpeech>(
            [this](const QList<LocalSpeech::Piece>& pieces, bool settled) { heard(pieces, settled); }, locale);
        AudioSink::Options options;
        options.input = feed->format();
        options.live = live;
        options.folder = Paths::privateTemp();
        sink = AudioSink::make(std::move(options));
        return sink != nullptr;
    }

    // Runs on a pool thread and returns only when the feed has been played. The sink is closed
    // before the release clock starts, so closing is not part of the measured wait.
    void play() {
        feed->play(*sink, start);
        sink->close();
        released.start();
    }
};

// Makes one ordinary request once the early ones are cancelled. Failures become part of the
// returned line, so one bad request does not stop the remaining files.
QCoro::Task<QString> tidyAfterMiss(Run& run, QList<LocalSpeech::Piece> pieces, double heardAt) {
    QString line = QStringLiteral("提前整理没对上 · ");
    run.speculator.cancelAll();
    try {
        const PointAPI::Result r = co_await PointAPI::compose(pieces, run.feed->duration(), run.boxes, std::nullopt,
                                                              std::nullopt, QUuid::createUuid());
        // Both figures share the release clock: pieces ready at 0.40 and text at 1.90 print 1.50
        // seconds of tidying and 1.90 in total.
        const double now = run.released.nsecsElapsed() / 1e9;
        line += QString::asprintf("整理 %.2f 秒(服务器 %d ms, 模型 %d ms) · 松手到出字 %.2f 秒", now - heardAt,
                                  int(r.ms.value_or(0)), int(r.llmMs.value_or(0)), now) +
                (r.degraded.value_or(false) ? QStringLiteral(" (没整理)") : QString()) + QStringLiteral("\n整理:\n") +
                r.text;
    } catch (const PointAPI::Failure& f) {
        line += QStringLiteral("整理失败: ") + f.reason;
    } catch (const PointAPI::TransportError& e) {
        line += QStringLiteral("整理失败: ") + e.message;
    } catch (const std::exception& e) {
        line += QStringLiteral("整理失败: ") + QString::fromUtf8(e.what());
    }
    co_return line;
}

// Call only after play() has returned, because the release clock must be running.
QCoro::Task<QString> report(Run& run) {
    // Closed before the first await, as queued pieces could otherwise fire while finish() is
    // pending.
    run.speculator.closed = true;
    const std::optional<QList<LocalSpeech::Piece>> finished = co_await run.live->finish();
    // No final result is treated as an empty list, and the report still goes on.
    const QList<LocalSpeech::Piece> pieces = finished.value_or(QList<LocalSpeech::Piece>());
    const double heardAt = run.released.nsecsElapsed() / 1e9;
    QString line = QString::asprintf("录音 %.1f 秒 · 松手到原话 %.2f 秒 · ", run.feed->duration(), heardAt) +
                   QStringLiteral("原话: ") + joined(pieces) + QLatin1Char('\n');
    const std::optional<PointAPI::Result> early = co_await run.speculator.result(pieces, run.marks);
    if (early) {
        line += QString::asprintf("提前整理对上 · 松手到出字 %.2f 秒(服务器 %d ms, 模型 %d ms)\n整理:\n",
                                  run.released.nsecsElapsed() / 1e9, int(early->ms.value_or(0)),
                                  int(early->llmMs.value_or(0))) +
                early->text;
    } else {
        line += co_await tidyAfterMiss(run, pieces, heardAt);
    }
    co_return line;
}

}  // namespace

// Returns the start times of pieces that hold a pointing word, in the order of the pieces.
QList<double> pointingMoments(const QList<LocalSpeech::Piece>& pieces) {
    QList<double> moments;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& text = pieces[i].text;
        if (!text.endsWith(QStringLiteral("这")) && !containsAny(text, kPointing)) continue;
        // A word may be split between pieces: "把这" at 1.0 followed by "个" joins to "把这个" and
        // counts at 1.0. A trailing "这" that the next piece does not complete is dropped.
        const QString withNext = text + (i + 1 < pieces.size() ? pieces[i + 1].text : QString());
        if (!containsAny(withNext, kPointing + QStringList{QStringLiteral("这边")})) continue;
        // Measured from the last accepted moment, not the last candidate: of 1.0, 1.5 and 1.9, the
        // middle one is dropped and 1.9 stays, being 0.9 after 1.0.
        if (!moments.isEmpty() && pieces[i].at - moments.last() <= 0.8) continue;
        moments << pieces[i].at;
    }
    return moments;
}

QList<Mark> marksAt(const QList<double>& found) {
    static const QList<QRectF> rects = {{100, 80, 260, 60}, {400, 230, 260, 60}, {700, 380, 260, 60}};
    const QList<double> moments = found.isEmpty() ? QList<double>{0.3} : found;
    QList<Mark> marks;
    // Stops at whichever list is shorter, so five moments still give three marks, numbered from 1.
    for (qsizetype i = 0; i < moments.size() && i < rects.size(); ++i) {
        Mark m;
        m.number = i + 1;
        m.rect = rects[i];
        m.at = moments[i];
        marks << m;
    }
    return marks;
}

QJsonArray payload(const QList<Mark>& marks, bool withText) {
    QJsonArray out;
    for (const Mark& m : marks) {
        QJsonObject o{{"n", m.number}, {"t", PointAPI::twoDecimals(m.at)}, {"box", QJsonArray{100, 80, 300, 60}}};
        // Without text the key is left out altogether, not sent empty.
        if (withText) o.insert("ocr", sampleText(m.number));
        out.append(o);
    }
    return out;
}

QString markLine(const QList<Mark>& marks) {
    QStringList labels;
    for (const Mark& m : marks)
        labels << PointText::markLabel(m.number) + QString::asprintf(" %.2f秒", m.at);
    return QStringLiteral("标记: ") + labels.join(QLatin1Char(' '));
}

// Transcribes the entire recording in advance, since the marks must be known before playback
// begins.
QCoro::Task<QList<Mark>> pointedMarks(QString path) {
    const QList<LocalSpeech::Piece> pieces = co_await LocalSpeech::transcribe(path);
    co_return marksAt(pointingMoments(pieces));
}

// The path is taken by value because the coroutine outlives suspensions; the stream is a reference
// and must outlast the task.
QCoro::Task<void> one(QString path, QTextStream& out) {
    auto run = std::make_unique<Run>();
    run->path = path;
    run->feed = PacedFeed::open(path);
    if (!run->feed) {
        out << "读不出 " << path << Qt::endl;
        co_return;
    }
    // File names beginning with "n" run with no marks at all, not even the default at 0.3 seconds.
    // The transcription is awaited before the clock starts, so it does not shift the marks' times.
    if (!QFileInfo(path).fileName().startsWith(QLatin1Char('n'))) run->marks = co_await pointedMarks(path);
    run->start.start();
    if (!run->marks.isEmpty()) out << markLine(run->marks) << Qt::endl;
    // Wired before the sink exists, so the callbacks are in place when the first piece can arrive.
    run->configureSpeculator();
    if (!run->makeSink()) co_return;
    run->boxes = payload(run->marks, true);
    Run* raw = run.get();
    const std::function<void()> play = [raw] { raw->play(); };
    // The raw pointer holds because this frame owns the Run and stays suspended until play()
    // returns. The wait for paced audio happens on the pool, leaving the GUI thread free for
    // queued pieces.
    co_await QtConcurrent::run(&PacedFeed::feeders(), play);
    const QString line = co_await report(*run);
    // The recording is deleted only once the report is complete.
    QFile::remove(run->sink->url());
    out << "== " << QFileInfo(path).fileName() << '\n' << line << '\n' << Qt::endl;
}

QCoro::Task<int> run(QStringList paths) {
    PointAPI::warm();
    QTextStream out(stdout);
    for (const QString& path : paths) co_await one(path, out);
    co_return 0;
}

}  // namespace LiveTest
