// The adapter run: synthetic speech through the capture's own durable stream adapter, which stops the
// recording at its admitted limit, finishes, keeps the result in the journal and opens the paste gate
// once.
#include "base/Lang.h"
#include "checks/CreditCheckError.h"
#include "checks/CreditLiveRules.h"
#include "checks/CreditLiveRun.h"
#include "checks/CreditNativeInputs.h"
#include "checks/PacedFeed.h"
#include "speech/CreditPointStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace CreditNativeCheck {
namespace {
using namespace std::chrono_literals;
using namespace CreditLiveRules;
using Kind = Problem::Kind;

// State of one run, held by shared pointer so that the coroutines keep it alive while stop
// callbacks refer to it weakly.
struct AdapterRun {
    explicit AdapterRun(LiveInputs inputs) : in(std::move(inputs)) {}
    LiveInputs in;
    QString label;
    // One id ties together the stream, the journal lookup and the delivery.
    QUuid operation = QUuid::createUuid();
    qint64 samples = 0;  // S
    QJsonObject c;       // the case, filled as the run goes
    std::unique_ptr<IsolatedKey> key = std::make_unique<IsolatedKey>();
    std::shared_ptr<CreditPointStream> stream;
    // Raised on the GUI thread by the queued stop callback. Any value above zero while audio is
    // still being sent fails the run.
    int stops = 0;
    std::optional<double> stopTime;
    double started = 0;
    QJsonArray lastMarks;

    // True after exactly one stop that ended the key press without cancelling it. It has to be
    // asked before the second press in the steps, which takes the ended count to 2.
    bool normalKeyEnd() const {
        return stops == 1 && key->ended == 1 && key->cancelled == 0 && !key->key.current();
    }
};

CreditRuntimeContext context(const AdapterRun& run) {
    CreditRuntimeContext c;
    c.baseURL = run.in.client.baseURL();
    c.token = run.in.token;
    c.accountID = run.in.accountScope;
    c.journalRoot = run.in.journalRoot;
    // The limit equals the length of the speech, so the stop is due at the end of the audio and
    // not before it.
    c.maxSamples = run.samples;
    for (const Lang& lang : Lang::allCases())
        if (lang != Lang::system) c.languages << lang.rawValue();
    return c;
}

// The adapter may call from its network thread; the count and the key live on the GUI thread.
void watchStops(const std::shared_ptr<AdapterRun>& run) {
    // The run owns the stream and the stream owns this callback, so a strong reference would form
    // a cycle and neither would be freed.
    std::weak_ptr<AdapterRun> weak = run;
    run->stream->onRecordingStopped = [weak](bool) {
        QMetaObject::invokeMethod(qApp, [weak] {
            auto r = weak.lock();
            if (!r) return;
            ++r->stops;
            // Only the first stop sets the time; a later one still raises the count and so fails
            // the check for a single stop.
            if (!r->stopTime) r->stopTime = uptime();
            r->key->key.endForRecordingLimit();
        }, Qt::QueuedConnection);
    };
}

QCoro::Task<> send(std::shared_ptr<AdapterRun> run, QByteArray pcm, const QElapsedTimer* clock) {
    for (qint64 offset = 0; offset < pcm.size(); offset += kChunkBytes) {
        // More audio is still due here, so a stop already seen means the recording ended too
        // early.
        if (run->stops > 0) throw Problem(Kind::deadline);
        // Due times are measured from the common start, so a delay in one chunk does not push back
        // the rest. The chunk at twice the bytes per second is due at 2 s.
        const auto wait = PacedFeed::untilDue(*clock, double(offset) / kBytesPerSecond);
        if (wait > 0ns) co_await QCoro::sleepFor(wait);
        run->stream->audio(pcm.mid(offset, kChunkBytes));
        const QJsonArray marks = marksAt(offset, run->samples, false);
        if (!marks.isEmpty()) {
            run->stream->marks(marks);
            // Keeps the latest non-empty set, which is handed over again when the stream is
            // finished.
            run->lastMarks = marks;
        }
        if (offset > 0 && offset % kProgressBytes == 0)
            say(QStringLiteral("STREAM actual adapter %1 %2s").arg(run->label).arg(offset / kBytesPerSecond));
    }
}

// Records what the saved result kept, then requires what the run must see.
void judge(AdapterRun& run, const CreditDeliveryResult& r) {
    const std::optional<qint64> admitted = run.stream->admittedSamples();
    run.c.insert("samples", r.audioSamples);
    if (admitted) run.c.insert("admitted_sample_limit", *admitted);
    else run.c.remove("admitted_sample_limit");
    run.c.insert("tail_version_preserved", versionKept(r.text));
    run.c.insert("proper_name_preserved", nameKept(r.text));
    run.c.insert("raw_proper_name_preserved", nameKept(r.raw));
    run.c.insert("dimensions_preserved", dimensionsKept(r.text));
    // The audio may fall short by up to kShortfall samples but may not exceed the request, while
    // the admitted limit must match exactly. An absent language, usable flag or limit fails too,
    // since an empty optional never equals a filled one.
    const bool ok = r.outputLang == std::optional<QString>(run.in.target) && r.usable == std::optional<bool>(true) &&
                    r.audioSamples >= run.samples - kShortfall && r.audioSamples <= run.samples &&
                    admitted == std::optional<qint64>(run.samples) && nameKept(r.text) && nameKept(r.raw) &&
                    versionKept(r.text) && eachMarkOnce(r.text) && run.normalKeyEnd();
    if (!ok) throw Problem(Kind::failedResult);
}

QCoro::Task<> deliver(std::shared_ptr<AdapterRun> run, QString text) {
    const std::shared_ptr<CreditPointStream> stream = run->stream;
    // Named, not converted inside the co_await expression: GCC 12 destroys such temporaries twice,
    // which dropped the stream's last reference early and corrupted the heap.
    std::function<bool()> begin = [stream] { return stream->beginAutomaticDelivery(); };
    std::function<void()> complete = [stream] { stream->completeAutomaticDelivery(); };
    co_await deliverOnce(begin, complete, run->in.recovery, run->operation, text);
}

QCoro::Task<> steps(std::shared_ptr<AdapterRun> run) {
    const LiveInputs& in = run->in;
    // The size is given in bytes, two for each sample: 1000 samples make 2000 bytes.
    const QByteArray pcm = co_await readSpeech(in.directory, speechFile(in.source, in.durationSeconds), 2 * run->samples);
    if (!Lang::fromRaw(in.target)) throw Problem(Kind::invalidTest);
    co_await press(run->key->key);
    // The key must be held before the stream exists, because the stop callback ends this press.
    if (!run->key->key.current()) throw Problem(Kind::invalidTest);
    run->stream = CreditPointStream::make(context(*run), in.target, run->operation, QString::fromLatin1(kVocab), protectedVocab());
    // Attached before the first audio goes out, so that no stop is missed.
    watchStops(run);

    QElapsedTimer clock;
    clock.start();
    run->started = uptime();
    say(QStringLiteral("STAGE actual adapter %1 begin").arg(run->label));
    co_await send(run, pcm, &clock);
    run->c.insert("send_seconds", clock.nsecsElapsed() / 1e9);
    const StreamOutcome outcome = co_await run->stream->finish(run->lastMarks, in.target);
    // The failure reason and the key state are recorded before the throw, so that a failed case
    // still shows them.
    if (!outcome.ok) run->c.insert("stream_failure", outcome.reason);
    run->c.insert("normal_key_end", run->normalKeyEnd());
    if (!outcome.ok) throw Problem(Kind::failedResult);

    // Judgement and delivery use what the journal kept, not the text in the stream's outcome.
    const std::optional<CreditDeliveryResult> saved = in.journal->saved(run->operation);
    if (!saved) throw Problem(Kind::failedResult);
    judge(*run, *saved);
    co_await deliver(run, saved->text);

    // Shows that the key works again after a limit stop: the first press was ended by the
    // callback, this one directly, so two begins, two ends and no cancel are required.
    co_await press(run->key->key);
    run->key->key.endForRecordingLimit();
    if (run->key->began != 2 || run->key->ended != 2 || run->key->cancelled != 0) throw Problem(Kind::failedResult);
}

void start(AdapterRun& run) {
    run.label = label(run.in.source);
    // Widened before multiplying, so the product is computed in 64 bits.
    run.samples = qint64(run.in.durationSeconds) * kRate;
    run.c.insert("operation_id", lowerUuid(run.operation));
    run.c.insert("source", run.in.source);
    run.c.insert("target", run.in.target);
    run.c.insert("actual_point_adapter", true);
    run.c.insert("duration_seconds", run.in.durationSeconds);
    // Stays false unless all steps return without throwing.
    run.c.insert("passed", false);
}

void passed(AdapterRun& run) {
    run.c.insert("passed", true);
    run.c.insert("normal_key_end", true);
    run.c.insert("key_can_start_again", true);
    run.c.insert("local_editor_insertions", 1);
    run.c.insert("processing_disconnected", true);
    // Without a recorded stop the planned end is used: a start at 100 s with 30 s of speech counts
    // from 130 s. The clock is read after delivery and the second press, so both are included.
    const double stop = run.stopTime.value_or(run.started + run.in.durationSeconds);
    run.c.insert("stop_to_result_seconds", uptime() - stop);
}
}  // namespace

// An exception from the steps is not passed on; it becomes a domain and code in the returned case,
// beside whatever was recorded before the failure.
QCoro::Task<QJsonObject> liveAdapter(LiveInputs in) {
    auto run = std::make_shared<AdapterRun>(in);
    start(*run);
    std::exception_ptr error;
    try {
        co_await steps(run);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        const auto [domain, code] = identify(error);
        run->c.insert("failure_domain", domain);
        run->c.insert("failure_code", code);
    } else {
        passed(*run);
    }
    co_return run->c;
}
}  // namespace CreditNativeCheck
