/*
 * Measures the cloud speech path by playing recordings through it in real time. For each file a
 * worker thread feeds the sink, whose callback passes the audio on to the stream; the coroutine
 * then finishes or cancels the stream and turns the outcome into a report line. Files run one
 * after another, and their outcomes, together with the process-wide network timings, feed the
 * closing summary. The release time is set at the end of playback, so nothing may compute from it
 * before the worker has ended.
 */
#include "checks/CloudTest.h"

#include "account/License.h"
#include "checks/LiveTest.h"
#include "checks/PacedFeed.h"
#include "net/CloudHosts.h"
#include "speech/AudioSink.h"
#include "speech/CloudStream.h"
#include "speech/PointAPI.h"
#include "base/Paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTextBoundaryFinder>
#include <QTextStream>
#include <QThreadPool>
#include <QTimeZone>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <atomic>

namespace CloudTest {
namespace {

// Milliseconds, one entry per file whose network figures are complete. Both lists are appended
// together and so stay equally long, which the summary relies on when it tests only the first for
// being empty.
QList<qint64> ups, downs;

// One file: the stream, the sink feeding it and what the report needs.
struct Run {
    std::unique_ptr<PacedFeed> feed;
    std::shared_ptr<CloudStream> stream;
    std::unique_ptr<AudioSink> sink;
    QList<Mark> marks;
    QJsonArray boxes;
    // Shared so that the partial callback can own the counter itself and needs no pointer to the
    // run.
    std::shared_ptr<std::atomic<int>> partials = std::make_shared<std::atomic<int>>(0);
    QDateTime released;

    bool makeSink() {
        AudioSink::Options options;
        options.input = feed->format();
        options.folder = Paths::privateTemp();
        // The sink's callback holds the stream weakly: it does not prolong the stream's life, and
        // audio arriving after the stream is gone is dropped.
        std::weak_ptr<CloudStream> weak = stream;
        options.cloud = [weak](const QByteArray& pcm) {
            if (auto s = weak.lock()) s->audio(pcm);
        };
        sink = AudioSink::make(std::move(options));
        return sink != nullptr;
    }

    // Worker thread: audio and marks in real time, silence, release.
    void play(double pause) {
        QElapsedTimer start;
        start.start();
        qsizetype sent = 0;
        feed->play(*sink, start, [this, &sent](double reached) {
            // Counts the marks whose moment has passed: with marks at 1.0 and 2.5, reaching 2.0
            // gives 1. The count is then used as a prefix length, so marks must be in time order
            // and boxes must match them index by index.
            const qsizetype due = std::count_if(marks.begin(), marks.end(), [reached](const Mark& m) { return m.at <= reached; });
            if (due <= sent) return;
            sent = due;
            // Each update carries all boxes due so far, not just the new ones.
            QJsonArray first;
            for (qsizetype i = 0; i < due; ++i) first.append(boxes.at(i));
            stream->marks(first);
        });
        if (!boxes.isEmpty()) stream->marks(boxes);
        feed->silence(*sink, start, pause);
        sink->close();
        // The zero point of the release-to-text time and of the release-to-end figure, taken once
        // the sink has closed.
        released = QDateTime::currentDateTime();
    }

    // Builds the report line for a successful outcome. The two network times are filled only when
    // the server gave both its receipt time and its processing time; otherwise they stay empty. A
    // missing figure is printed as -1.
    QString success(const StreamOutcome& o, Outcome& result, std::optional<qint64>& up, std::optional<qint64>& down) const {
        const auto figure = [](std::optional<qint64> v) { return QString::number(v.value_or(-1)); };
        QString line = QStringLiteral("松手 ") + clock(released) + QStringLiteral(" · 原话 ") + QString::number(chars(o.raw)) +
                       QStringLiteral(" 字 · 整理后 ") + QString::number(chars(o.text)) + QStringLiteral(" 字 · partial ") +
                       QString::number(partials->load()) + QStringLiteral(" 次 · ");
        line += QStringLiteral("云端 ready ") + figure(result.ready) + QStringLiteral("ms 服务器 ") + figure(o.ms) +
                QStringLiteral("ms 转写 ") + figure(o.asrMs) + QStringLiteral("ms 整理 ") + figure(o.llmMs) + QStringLiteral("ms");
        if (o.degraded) line += QStringLiteral(" degraded");
        if (const auto t = stream->netTimings()) {
            const qint64 rel = released.toMSecsSinceEpoch();
            line += QStringLiteral(" · 松手到发 end ") + QString::number(t->endSent - rel) + QStringLiteral("ms · 发 end ") +
                    QString::number(t->endSent) + QStringLiteral(" 收 result ") + QString::number(t->result);
            if (t->endAt && t->ms) {
                // Sent at 1000, received at 1040, 300 ms of work and a result at 1400 give 40 up
                // and 60 down. The receipt time is the server's, so a server clock running 25 ms
                // ahead would show 65 and 35; only the sum of 100 is free of the clock difference.
                up = *t->endAt - t->endSent;
                down = t->result - *t->endAt - *t->ms;
                line += QStringLiteral(" · 上行 ") + QString::number(*up) + QStringLiteral("ms 下行 ") +
                        QString::number(*down) + QStringLiteral("ms");
            }
        }
        return line + QStringLiteral("\n原话: ") + o.raw + QLatin1Char('\n') + o.text;
    }
};

QCoro::Task<QString> release(Run& run, Outcome& result) {
    if (cancelBeforeEnd()) {
        // The run ends the process next: wait (a little at most) until the cancel has left.
        auto sent = std::make_shared<std::atomic<bool>>(false);
        // The flag is shared because the callback may still fire after the 3 s limit has let this
        // coroutine go on.
        run.stream->cancel([sent] { *sent = true; });
        QElapsedTimer waited;
        waited.start();
        while (!*sent && waited.elapsed() < 3000) co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        result.ms = 0;
        result.fallback = QStringLiteral("cancelled_before_end");
        co_return QStringLiteral("cancelled_before_end，不贴字");
    }
    const StreamOutcome o = co_await run.stream->finish(run.boxes, QString());
    // Runs up to the moment the outcome is in hand, for failures as well as for text.
    result.ms = run.released.msecsTo(QDateTime::currentDateTime());
    if (!o.ok) {
        result.fallback = o.reason;
        co_return QStringLiteral("没成(") + o.reason + QStringLiteral("), 不贴字");
    }
    std::optional<qint64> up, down;
    const QString line = run.success(o, result, up, down);
    if (up && down) {
        ups << *up;
        downs << *down;
    }
    co_return line;
}

}  // namespace

QString clock(const QDateTime& at) {
    return at.toTimeZone(QTimeZone("Asia/Shanghai")).toString(QStringLiteral("HH:mm:ss.zzz"));
}

int chars(const QString& text) {
    int count = 0;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    for (qsizetype to = graphemes.toNextBoundary(); to != -1; to = graphemes.toNextBoundary()) {
        // Converting to code points joins surrogate pairs, so a character outside the basic plane
        // is classified as one.
        const QList<uint> points = QStringView(text).mid(from, to - from).toUcs4();
        if (!points.isEmpty()) {
            // The first code point decides for the whole cluster: an "e" with a combining accent
            // counts once, and "Hi, 3!" gives 3. Both tests below depend on the order of Qt's
            // category enum.
            const QChar::Category c = QChar::category(char32_t(points.first()));
            const bool letter = c >= QChar::Letter_Uppercase && c <= QChar::Letter_Other;
            // The range also takes in letter-like and other numbers, so "½" counts.
            const bool digit = c >= QChar::Number_DecimalDigit && c <= QChar::Number_Other;
            if (letter || digit) ++count;
        }
        from = to;
    }
    return count;
}

// Works on its own copy, so the caller's order is kept. 10, 20, 31, 40 give (20 + 31) / 2 = 25; an
// empty list gives 0.
qint64 median(QList<qint64> values) {
    if (values.isEmpty()) return 0;
    std::sort(values.begin(), values.end());
    const qsizetype c = values.size();
    return c % 2 ? values[c / 2] : (values[c / 2 - 1] + values[c / 2]) / 2;
}

// An outcome counts as failed exactly when it carries a fallback reason: five outcomes with two
// reasons are printed as three successes and two failures.
QStringList summary(const QList<Outcome>& outcomes, const QList<qint64>& upList, const QList<qint64>& downList) {
    QList<qint64> ms, ready;
    QStringList failures;
    for (const Outcome& o : outcomes) {
        ms << o.ms;
        if (o.fallback) failures << *o.fallback;
        if (o.ready) ready << *o.ready;
    }
    QString head = QStringLiteral("== 汇总: %1 次, 云端成 %2 次, 没成 %3 次")
                       .arg(outcomes.size())
                       .arg(outcomes.size() - failures.size())
                       .arg(failures.size());
    if (!failures.isEmpty()) head += QLatin1Char('(') + failures.join(QStringLiteral("; ")) + QLatin1Char(')');
    QStringList lines{head};
    if (!ms.isEmpty()) {
        // Sorted here because the line below reads the slowest and fastest from the two ends.
        std::sort(ms.begin(), ms.end());
        lines << QStringLiteral("松手到出字 中位 %1ms, 最慢 %2ms, 最快 %3ms").arg(median(ms)).arg(ms.last()).arg(ms.first());
    }
    if (!ready.isEmpty())
        lines << QStringLiteral("连上到 ready 中位 %1ms, 最慢 %2ms").arg(median(ready)).arg(*std::max_element(ready.begin(), ready.end()));
    if (!upList.isEmpty())
        lines << QStringLiteral("上行(发 end 到服务器收到) 中位 %1ms 最慢 %2ms · 下行(服务器发 result 到收到) 中位 %3ms 最慢 %4ms")
                     .arg(median(upList))
                     .arg(*std::max_element(upList.begin(), upList.end()))
                     .arg(median(downList))
                     .arg(*std::max_element(downList.begin(), downList.end()));
    return lines;
}

bool cancelBeforeEnd() {
    if (!License::testDir().has_value()) return false;
    if (qEnvironmentVariable("DUZIVO_STREAM_MOCK") != QLatin1String("1")) return false;
    if (qEnvironmentVariable("DUZIVO_CANCEL_BEFORE_END") != QLatin1String("1")) return false;
    const auto url = CloudHosts::stream();
    // Compares the host literally, so "localhost" does not qualify, nor does a missing URL.
    return url && url->host() == QLatin1String("127.0.0.1");
}

QCoro::Task<Outcome> one(QString path, QTextStream& out) {
    Outcome result;
    // Set in advance so that each early return reports a run that did not start, with the time
    // still at -1. It is cleared once the sink exists.
    result.fallback = QStringLiteral("没起来");
    auto run = std::make_unique<Run>();
    run->feed = PacedFeed::open(path);
    if (run->feed) run->stream = CloudStream::make(std::nullopt, QString(), QUuid::createUuid());
    if (!run->feed || !run->stream) {
        out << "读不出 " << path << " 或没令牌" << Qt::endl;
        co_return result;
    }
    if (qEnvironmentVariable("DUZIVO_STREAM_MOCK") != QLatin1String("1")) run->marks = co_await LiveTest::pointedMarks(path);
    run->boxes = LiveTest::payload(run->marks, false);
    if (!run->makeSink()) co_return result;
    result.fallback.reset();
    // Attached before playback begins, so partials are counted from the first audio on.
    run->stream->onPartial = [partials = run->partials](const QString&) { ++*partials; };
    const double pause = PacedFeed::pauseFromEnvironment();
    // A plain pointer is enough: this coroutine owns the run and awaits the worker before
    // releasing it.
    Run* raw = run.get();
    const std::function<void()> play = [raw, pause] { raw->play(pause); };
    // Playback blocks to keep real time, so it runs in the feeders' pool and leaves this thread's
    // event loop free.
    co_await QtConcurrent::run(&PacedFeed::feeders(), play);
    result.ready = run->stream->readyAfter();
    const QString line = co_await release(*run, result);
    // The recording is deleted whatever the outcome was.
    QFile::remove(run->sink->url());
    out << "== " << QFileInfo(path).fileName() << QString::asprintf(" · 录音 %.1f 秒 · 松手到出字 ", run->feed->duration())
        << result.ms << "ms · " << line << '\n' << Qt::endl;
    co_return result;
}

QCoro::Task<int> run(QStringList paths) {
    if (!qEnvironmentVariableIsSet("DUZIVO_STREAM_URL")) PointAPI::warm();
    QTextStream out(stdout);
    QList<Outcome> outcomes;
    for (const QString& path : paths) outcomes << co_await one(path, out);
    for (const QString& line : summary(outcomes, ups, downs)) out << line << Qt::endl;
    co_return 0;
}

}  // namespace CloudTest
