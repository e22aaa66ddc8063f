// The native run: the recording connection, its progress machine and the recovery path driven by
// hand. The service stops the recording at its cap, the socket is then closed while it processes,
// and the result can only come back through recovery.
#include "checks/CreditCheckError.h"
#include "checks/CreditLiveRules.h"
#include "checks/CreditLiveRun.h"
#include "checks/CreditNativeInputs.h"
#include "checks/PacedFeed.h"
#include "speech/CreditRecordingConnection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace CreditNativeCheck {
namespace {
using namespace std::chrono_literals;
using namespace CreditLiveRules;
using Kind = Problem::Kind;
using Action = CreditOperationProgress::Action;

// 300 s at 24000 samples per second: 14400000 bytes, or 3000 chunks of 4800.
constexpr qint64 kSamples = 7200000;
// Counted from the service's stop, not from the first query.
constexpr double kRecoverySeconds = 100;

// One direction's state. The socket's events are carried to the GUI thread, where everything here
// is read and written.
struct NativeRun {
    explicit NativeRun(LiveInputs inputs) : in(std::move(inputs)) {}
    LiveInputs in;
    QString label;
    QUuid operation = QUuid::createUuid();
    // On the heap so that its address, which the key's callbacks hold, stays fixed.
    std::unique_ptr<IsolatedKey> key = std::make_unique<IsolatedKey>();
    std::unique_ptr<CreditRecordingConnection> connection;
    // The count and the flag have different readers: steps demands exactly one stop, while send
    // looks at the flag before each chunk.
    int stops = 0;
    bool stopped = false;
    std::optional<double> stopTime;
    // Goes from true to false once; events that arrive later are ignored.
    bool listening = true;
    std::exception_ptr listenerError;

    // One service event: a stop ends the capture as the recording limit does; the listener is done
    // after the batch that reports processing.
    void onMessage(const QByteArray& message) {
        if (!listening) return;
        try {
            bool processing = false;
            // The whole batch is handled before listening ends, so a stop that arrives together
            // with the processing notice is still counted.
            for (const Action& a : connection->receive(message)) {
                if (a.kind == Action::Kind::stopCapture) {
                    key->key.endForRecordingLimit();
                    ++stops;
                    stopped = true;
                    stopTime = uptime();
                }
                if (a.kind == Action::Kind::showProcessing) processing = true;
            }
            if (processing) listening = false;
        } catch (...) {
            // Nothing awaits this callback, so the exception is kept until listened throws it
            // again in the run's own coroutine.
            listenerError = std::current_exception();
            listening = false;
        }
    }
    void onLost() {
        if (!listening) return;
        // A lost socket is an error only while listening. After the processing notice the run
        // closes the connection itself.
        listenerError = std::make_exception_ptr(Failure(QStringLiteral("VornTide.StreamSocket"), 1));
        listening = false;
    }
};

// The callbacks hold weak pointers because the run owns the connection; strong ones could keep
// both alive through each other. Queued calls to qApp move each event to the GUI thread, and one
// that arrives after the run is gone does nothing.
CreditRecordingConnection::Events events(const std::shared_ptr<NativeRun>& run) {
    std::weak_ptr<NativeRun> weak = run;
    CreditRecordingConnection::Events e;
    e.message = [weak](const QByteArray& m) {
        QMetaObject::invokeMethod(qApp, [weak, m] {
            if (auto r = weak.lock()) r->onMessage(m);
        }, Qt::QueuedConnection);
    };
    e.lost = [weak] {
        QMetaObject::invokeMethod(qApp, [weak] {
            if (auto r = weak.lock()) r->onLost();
        }, Qt::QueuedConnection);
    };
    return e;
}

// A began of 0 means that count is not checked. Cancellations and a key still active are refused
// in either case.
void requireCounts(const NativeRun& run, int began, int ended) {
    const IsolatedKey& k = *run.key;
    if ((began && k.began != began) || k.ended != ended || k.cancelled != 0 || k.key.current()) throw Problem(Kind::invalidTest);
}

// Every chunk at its own moment from one start; the run never ends the recording itself.
QCoro::Task<> send(std::shared_ptr<NativeRun> run, QByteArray pcm, const QElapsedTimer* clock) {
    for (qint64 offset = 0; offset < pcm.size(); offset += kChunkBytes) {
        // A stop before the last chunk means the service cut the recording short, which is
        // reported as deadline.
        if (run->stopped) throw Problem(Kind::deadline);
        // Due times come from the common start, so one late chunk does not push back the rest.
        // Offset 4800 is due at 0.1 s, the last chunk, at 14395200, at 299.9 s.
        const auto wait = PacedFeed::untilDue(*clock, double(offset) / kBytesPerSecond);
        if (wait > 0ns) co_await QCoro::sleepFor(wait);
        run->connection->audio(pcm.mid(offset, kChunkBytes));
        // The marks follow the audio chunk they belong to; between marks the array is empty and
        // nothing is sent.
        const QJsonArray marks = marksAt(offset, kSamples, true);
        if (!marks.isEmpty()) run->connection->marks(marks);
        // A line is printed at 60, 120, 180 and 240 s; the offset for 300 s lies past the end of
        // the loop.
        if (offset > 0 && offset % kProgressBytes == 0)
            say(QStringLiteral("STREAM native %1 %2s").arg(run->label).arg(offset / kBytesPerSecond));
    }
}

// Ends with the processing notice, an exception from receive, or the loss of the socket; the
// latter two are thrown here.
QCoro::Task<> listened(std::shared_ptr<NativeRun> run) {
    while (run->listening) co_await QCoro::sleepFor(50ms);
    if (run->listenerError) std::rethrow_exception(run->listenerError);
}

// Status queries a second apart until the result is restored, for 100 s from the stop.
QCoro::Task<CreditDeliveryResult> recover(std::shared_ptr<NativeRun> run, int* polls) {
    // Time spent between the stop and this call counts against the 100 s.
    const double from = run->stopTime.value_or(uptime());
    while (uptime() - from < kRecoverySeconds) {
        ++*polls;
        const CreditDeliveryRecovery::Resume r = co_await run->in.recovery->resume(run->operation);
        // A failed outcome ends the queries at once, while any other outcome without a result
        // waits a second and asks again.
        if (r.outcome == CreditDeliveryRecovery::Outcome::failed) throw Problem(Kind::failedResult);
        if (r.outcome == CreditDeliveryRecovery::Outcome::restored && r.result) co_return *r.result;
        co_await QCoro::sleepFor(1s);
    }
    throw Problem(Kind::failedResult);
}

// At least 7192800 samples (299.7 s) must have been counted, and an absent "usable" fails just
// like false. One unmet condition fails the whole run, with no hint as to which.
void judge(const CreditDeliveryResult& r, const QString& target) {
    const bool ok = r.outputLang == std::optional<QString>(target) && r.usable == std::optional<bool>(true) &&
                    r.audioSamples >= kSamples - kShortfall && nameKept(r.text) && versionKept(r.text) && eachMarkOnce(r.text);
    if (!ok) throw Problem(Kind::failedResult);
}

// The order carries the proof: read, press, stream, stop, key checks, disconnect, recover, judge,
// insert. Each step throws when it fails, so the case at the end is built only after all of them.
QCoro::Task<QJsonObject> steps(std::shared_ptr<NativeRun> run) {
    const LiveInputs& in = run->in;
    // Read in full before the connection exists, so disk time cannot delay a chunk.
    const QByteArray pcm = co_await readSpeech(in.directory, speechFile(in.source, 300), 2 * kSamples);
    say(QStringLiteral("STAGE native %1 synthetic_pcm_valid").arg(run->label));
    run->connection = std::make_unique<CreditRecordingConnection>(in.client.baseURL(), in.token, run->operation, in.journal, kSamples);
    co_await press(run->key->key);
    // press returns without saying whether the capture began, so it is judged here.
    const bool active = run->key->key.current().has_value();
    say(QStringLiteral("STAGE native %1 key_active=%2").arg(run->label, active ? "true" : "false"));
    if (!active) throw Problem(Kind::invalidTest);

    QElapsedTimer clock;
    // Started before the connection, so time spent connecting counts as part of the schedule and
    // is caught up by chunks already due.
    clock.start();
    run->connection->start(in.source, in.target, QString::fromLatin1(kVocab), protectedVocab(), events(run));
    say(QStringLiteral("STAGE native %1 start_sent").arg(run->label));
    co_await send(run, pcm, &clock);
    const double sendSeconds = clock.nsecsElapsed() / 1e9;
    // The last chunk is out by now, but the stop and the processing notice may still be on their
    // way.
    co_await listened(run);
    if (run->stops != 1) throw Problem(Kind::invalidTest);
    requireCounts(*run, 0, 1);
    // A late release after the service's stop neither ends nor cancels again.
    release(run->key->key);
    requireCounts(*run, 0, 1);
    co_await press(run->key->key);
    // The second capture ends in the same way as the first, so both counts must be 2. This shows
    // that the limit left the key ready to start again.
    run->key->key.endForRecordingLimit();
    requireCounts(*run, 2, 2);

    // listening is already false, so the loss this causes is not taken for an error.
    run->connection->disconnectForRecovery();
    int polls = 0;
    const CreditDeliveryResult result = co_await recover(run, &polls);
    judge(result, in.target);
    const std::shared_ptr<CreditDeliveryJournal> journal = in.journal;
    const QUuid op = run->operation;
    // Named: see the adapter run (GCC 12 destroys lambdas converted inside co_await twice).
    std::function<bool()> begin = [journal, op] { return journal->beginPaste(op); };
    std::function<void()> complete = [journal, op] { journal->completePaste(op); };
    co_await deliverOnce(begin, complete, in.recovery, op, result.text);

    QJsonObject c;
    c.insert("operation_id", lowerUuid(op));
    c.insert("source", in.source);
    c.insert("target", in.target);
    c.insert("samples", result.audioSamples);
    c.insert("send_seconds", sendSeconds);
    // Taken after the insertion, so it includes the paste and the second recovery as well as the
    // wait for the result.
    c.insert("stop_to_result_seconds", uptime() - run->stopTime.value_or(uptime()));
    c.insert("status_polls", polls);
    // The constants from here on state what earlier steps have enforced by throwing. Only
    // numeric_version_arabic is measured here, and it does not fail the run: "seventy-two" passes
    // judge and gives false.
    c.insert("normal_key_end", true);
    c.insert("key_can_start_again", true);
    c.insert("local_editor_insertions", 1);
    c.insert("tail_version_preserved", true);
    c.insert("numeric_version_arabic", arabicVersion(result.text));
    c.insert("processing_disconnected", true);
    co_return c;
}
}  // namespace

// Errors become a case and do not leave this function, so one failing direction does not keep the
// other's case out of the result file.
QCoro::Task<QJsonObject> live(LiveInputs in) {
    auto run = std::make_shared<NativeRun>(in);
    run->label = label(in.source);
    QJsonObject c;
    std::exception_ptr error;
    try {
        c = co_await steps(run);
        c.insert("passed", true);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        const auto [domain, code] = identify(error);
        // A failed case holds only the languages and the error's domain and code; it has no
        // operation ID, which is why a restart skips it.
        c = QJsonObject();
        c.insert("source", in.source);
        c.insert("target", in.target);
        c.insert("passed", false);
        c.insert("failure_domain", domain);
        c.insert("failure_code", code);
    }
    // The socket is closed on its own thread; the run ends here.
    if (run->connection) run->connection->disconnectForRecovery();
    co_return c;
}
}  // namespace CreditNativeCheck
