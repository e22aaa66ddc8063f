/*
 * Turns audio blocks into text on a pool thread, with a running preview and a final result. feed
 * queues each block and rings the bell; Core::run takes the blocks, drives the recognizer and
 * reports through onHeard. A pause settles the text so far into a snapshot, and finish ends the
 * input, waits for the future and chooses between that snapshot and the full text. The pool task
 * holds its own reference to Core, so it can outlive the LiveSpeech.
 */
#include "speech/LiveSpeech.h"

#include "speech/Vocab.h"
#include "platform/SpeechRecognizer.h"
#include "speech/AudioSink.h"
#include "speech/SpscQueue.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <atomic>
#include <mutex>
#include <qcoro/qcorofuture.h>

using Piece = LocalSpeech::Piece;
using Pieces = QList<Piece>;

// Shared by the audio thread, the recognition thread and the owner. The audio thread touches only the
// queue and the atomics, never the mutex.
struct LiveSpeech::Core {
    // Called on the recognition thread, with the lock not held.
    LiveSpeech::OnHeard onHeard;
    QString locale;
    SpscQueue<std::vector<qint16>> queue;
    std::atomic<quint32> bell{0};  // rung on every change the recognition thread must look at
    std::atomic<bool> ready{false}, spoke{false}, finishing{false}, ended{false}, cancelled{false}, dead{false};
    std::atomic<qint64> settleThrough{-1};  // frames: a pause asks to settle the text up to here
    // Each way out of run adds one result and finishes it, so a waiting finish always wakes;
    // nullopt stands for a failed start, a failed closing or a cancel.
    QPromise<std::optional<Pieces>> promise;
    QFuture<std::optional<Pieces>> done;

    mutable std::mutex lock;  // recognition thread and owner only
    std::optional<Pieces> settled;
    std::optional<QString> error;

    void ring() {
        bell.fetch_add(1);
        bell.notify_one();
    }
    void setError(const QString& text) {
        std::lock_guard g(lock);
        error = text;
    }
    void run();
};

namespace {
void append(Pieces& pieces, const SpeechRecognizer::Result& r) {
    for (const auto& run : r.runs) pieces.append({run.text, run.start.value_or(r.start)});
}

qsizetype size(const Pieces& pieces) {
    qsizetype n = 0;
    for (const Piece& p : pieces) n += p.text.trimmed().size();
    return n;
}

// The results of one recording, folded into what the preview shows.
class Results {
public:
    explicit Results(LiveSpeech::Core& core) : core_(core) {}

    void final(const SpeechRecognizer::Result& r) {
        append(settled_, r);
        // The text counts as settled only if no guess reached past its end: after a guess up to
        // 5.2, a result ending at 5.0 is shown as unsettled and one ending at 5.4 as settled.
        // While finishing, the snapshot is left alone so that finish can compare it with the full
        // text.
        if (highWater_ <= r.end && !core_.finishing) {
            {
                std::lock_guard g(core_.lock);
                core_.settled = settled_;
            }
            tell(settled_, true);
        } else {
            tell(settled_, false);
        }
    }
    void guess(const SpeechRecognizer::Result& r) {
        if (r.runs.isEmpty()) return;
        highWater_ = std::max(highWater_, r.end);
        Pieces shown = settled_;
        append(shown, r);
        tell(shown, false);
    }
    const Pieces& settled() const { return settled_; }

private:
    void tell(const Pieces& pieces, bool isSettled) {
        if (!core_.cancelled && core_.onHeard) core_.onHeard(pieces, isSettled);
    }
    LiveSpeech::Core& core_;
    Pieces settled_;
    double highWater_ = 0;
};

constexpr qint64 guessEvery = 4000;  // frames between preview guesses (0.25 s)
}

void LiveSpeech::Core::run() {
    QString why;
    auto recognizer = SpeechRecognizer::make(locale, Vocab::words(), &why);
    if (!recognizer) {
        setError(QStringLiteral("识别没起来: ") + why);
        dead = true;
        promise.addResult(std::nullopt);
        promise.finish();
        return;
    }
    ready = true;
    Results results(*this);
    std::vector<qint16> block;
    qint64 processed = 0, sinceGuess = 0;
    bool broken = false;
    // The pause may be marked after its last block was taken from the queue: settle as soon as the
    // audio reaches it, whether a block or the mark came last.
    const auto settleIfDue = [&] {
        qint64 through = settleThrough.load();
        // The exchange clears only the mark that was read; if feed has stored a later pause
        // meanwhile, that one stays for the next look. With a mark at 16000 and 12000 frames
        // processed nothing happens, and the next 4000 frames make it due.
        if (through < 0 || processed < through || !settleThrough.compare_exchange_strong(through, -1)) return false;
        if (auto r = recognizer->finish(&why)) results.final(*r);  // an early settle may fail quietly
        sinceGuess = 0;
        return true;
    };
    for (;;) {
        // Read before the flags and the queue: a ring that comes after this changes the value, so
        // the wait below returns at once instead of missing it.
        const quint32 seen = bell.load();
        if (cancelled) break;
        bool any = false;
        while (!cancelled && queue.pop(block)) {
            any = true;
            // After a failure blocks are still taken and dropped, so the queue does not grow.
            if (broken) continue;
            if (!recognizer->process(block.data(), qsizetype(block.size()), &why)) {
                setError(QStringLiteral("识别中断: ") + why);
                broken = true;
                continue;
            }
            processed += qint64(block.size());
            sinceGuess += qint64(block.size());
            // Settling takes precedence and restarts the count. With blocks of 1600 frames a guess
            // comes after every third one, at 4800.
            if (!settleIfDue() && sinceGuess >= guessEvery) {
                results.guess(recognizer->partial());
                sinceGuess = 0;
            }
        }
        if (cancelled) break;
        if (!broken) settleIfDue();
        if (ended && !any) {
            std::optional<Pieces> out;
            // A recognizer that broke midway still yields the text settled before the break, while
            // a failed closing yields nullopt and an error.
            if (broken) out = results.settled();
            else if (auto r = recognizer->finish(&why)) {
                results.final(*r);
                out = results.settled();
            } else {
                setError(QStringLiteral("收尾出错: ") + why);
            }
            promise.addResult(out);
            promise.finish();
            return;
        }
        if (!any) bell.wait(seen);
    }
    promise.addResult(std::nullopt);
    promise.finish();
}

LiveSpeech::LiveSpeech(OnHeard onHeard, const QString& locale) : core_(std::make_shared<Core>()) {
    core_->onHeard = std::move(onHeard);
    core_->locale = locale;
    core_->promise.start();
    core_->done = core_->promise.future();
    std::shared_ptr<Core> core = core_;
    LocalSpeech::pool().start([core] { core->run(); });
}

LiveSpeech::~LiveSpeech() { cancel(); }

void LiveSpeech::feed(const qint16* samples, qsizetype count) {
    if (!core_->dead && !core_->ended) {
        // The samples are copied, so the caller may reuse its buffer on return.
        core_->queue.push(std::vector<qint16>(samples, samples + count));
        core_->ring();
    }
    const bool isReady = core_->ready;
    switch (pauses_.add(count, AudioSink::rms(samples, count), isReady)) {
    case Pauses::Step::voiceBegan: core_->spoke = true; break;
    case Pauses::Step::pauseReached:
        core_->spoke = false;
        // Stored before the ring, so the recognition thread finds the mark when it wakes.
        core_->settleThrough = pauses_.frames();
        core_->ring();
        break;
    default: break;
    }
}

QCoro::Task<std::optional<Pieces>> LiveSpeech::finish() {
    // Keeps Core alive across the wait even if the LiveSpeech is destroyed; nothing after this
    // line uses the object itself.
    std::shared_ptr<Core> core = core_;
    // Set before ended, so the closing result already sees it and cannot replace the snapshot.
    core->finishing = true;
    core->ended = true;
    core->ring();
    const std::optional<Pieces> pieces = co_await core->done;
    if (!pieces) co_return std::nullopt;
    std::optional<Pieces> snapshot;
    {
        std::lock_guard g(core->lock);
        snapshot = core->settled;
    }
    // Without voice since the last pause, up to four extra characters are dropped in favour of the
    // snapshot: against a snapshot of 40, a full text of 44 gives the snapshot and one of 45 the
    // full text.
    if (snapshot && !core->spoke && size(*pieces) <= size(*snapshot) + 4) co_return snapshot;
    co_return pieces;
}

// Does not wait for the recognition thread, which notices the flag between blocks; onHeard calls
// are skipped once it is set.
void LiveSpeech::cancel() {
    core_->ended = true;
    core_->cancelled = true;
    core_->ring();
}

std::optional<QString> LiveSpeech::error() const {
    std::lock_guard g(core_->lock);
    return core_->error;
}

bool LiveSpeech::ready() const { return core_->ready; }
