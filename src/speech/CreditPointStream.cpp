/*
 * Runs one capture whose result is fetched by polling rather than read from the socket. The
 * capture side changes the state under lock_ and queues commands, which run carries out in order
 * on the network thread; the socket's events, the limit timers and the polling run there too.
 * Ending the recording, losing the connection or a message about the result starts the polling,
 * once per stream. pollOnce stores result_ or failure_, and the waiting finish picks it up. The
 * flags for ended, closed and stopped go from false to true and never back.
 */
#include "speech/CreditPointStream.h"

#include "account/License.h"
#include "base/Lang.h"
#include "base/PointLog.h"
#include "speech/CreditRecordingConnection.h"
#include "speech/StreamSocket.h"
#include "speech/StreamWake.h"

#include <QMutexLocker>
#include <QObject>
#include <QTimer>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace {
using Kind = CreditJournalProblem::Kind;
using Action = CreditOperationProgress::Action;
constexpr int kMaxPolls = 300;
// The longest finish sleeps between two looks at the state, even if no wake comes.
constexpr std::chrono::milliseconds kResultCheck{50};
constexpr qint64 kRate = 24000;
constexpr qint64 kWarnAheadMs = 10000;

StreamOutcome failed(const QString& reason) {
    StreamOutcome o;
    o.reason = reason;
    return o;
}
}

std::shared_ptr<CreditPointStream> CreditPointStream::make(const CreditRuntimeContext& context, const QString& outputLanguage,
                                                           const QUuid& operation, const QString& vocab,
                                                           const QStringList& protectedVocab) {
    // Thrown before anything is created, so a refused capture leaves no journal object, connection
    // or timer behind.
    if (!context.languages.contains(outputLanguage) || context.maxSamples < 1 ||
        context.maxSamples > CreditRuntimeContext::kMaxSamples)
        throw CreditJournalProblem(Kind::invalidResult);
    std::shared_ptr<CreditPointStream> s(new CreditPointStream(context, outputLanguage, operation));
    s->vocab_ = vocab;
    s->protectedVocab_ = protectedVocab;
    s->journal_ = std::make_shared<CreditDeliveryJournal>(context.journalRoot, context.accountID);
    s->client_ = std::make_unique<CreditDeliveryClient>(context.baseURL, context.token);
    s->recovery_ = std::make_unique<CreditDeliveryRecovery>(*s->client_, s->journal_);
    s->connection_ = std::make_unique<CreditRecordingConnection>(context.baseURL, context.token, operation, s->journal_,
                                                                 context.maxSamples);
    // Calls and timers bound to this object run on its thread. It has no parent, as moveToThread
    // requires.
    s->home_ = new QObject;
    s->home_->moveToThread(StreamSocket::thread());
    {
        // queue expects the lock to be held and needs a shared_ptr to exist, so it cannot be
        // called from the constructor. Queued before make returns, start is ahead of every other
        // command.
        QMutexLocker hold(&s->lock_);
        s->queue({Command::Kind::start, {}, {}, {}});
    }
    s->startLimitTimer();
    return s;
}

CreditPointStream::CreditPointStream(const CreditRuntimeContext& context, const QString& outputLanguage, const QUuid& operation)
    : context_(context), operation_(operation), selected_(outputLanguage) {
    opened_.start();
}

CreditPointStream::~CreditPointStream() {
    // The connection's socket and the home object are deleted on their own thread.
    if (home_) home_->deleteLater();
}

// Unlike queue, this works after the queue has been closed. The posted call owns the stream until
// the work is done.
void CreditPointStream::onHome(std::function<void(CreditPointStream&)> work) {
    std::shared_ptr<CreditPointStream> self = shared_from_this();
    QMetaObject::invokeMethod(home_, [self, work = std::move(work)] { work(*self); }, Qt::QueuedConnection);
}

bool CreditPointStream::queue(Command command) {
    // The caller holds lock_. False means that nothing was posted, and cancel relies on that to
    // take another way.
    if (queueClosed_) return false;
    // Posted under the lock, so commands run in the order their callers took it.
    std::weak_ptr<CreditPointStream> weak = weak_from_this();
    std::shared_ptr<CreditPointStream> self = weak.lock();
    if (!self) return false;
    QMetaObject::invokeMethod(home_, [self, command] { self->run(command); }, Qt::QueuedConnection);
    return true;
}

// ---- the runner (network thread)

void CreditPointStream::run(const Command& c) {
    // Read and written on the network thread alone, so it needs no lock. Commands still posted
    // behind a cancel or a failure are dropped here.
    if (runnerEnded_) return;
    try {
        switch (c.kind) {
        case Command::Kind::start: {
            // The stream owns the connection; a strong pointer in its events would keep both alive
            // for ever.
            std::weak_ptr<CreditPointStream> weak = weak_from_this();
            CreditRecordingConnection::Events events;
            events.message = [weak](const QByteArray& m) {
                if (auto s = weak.lock()) s->onMessage(m);
            };
            events.lost = [weak] {
                if (auto s = weak.lock()) s->onLost();
            };
            connection_->start(Lang::current().rawValue(), selected_, vocab_, protectedVocab_, std::move(events));
            return;
        }
        case Command::Kind::audio: return connection_->audio(c.bytes);
        case Command::Kind::marks: return connection_->marks(c.marks);
        case Command::Kind::language: return connection_->selectOutputLanguage(c.lang);
        case Command::Kind::end: {
            QJsonArray marks;
            QString lang;
            {
                // Read when the command runs, not when it was queued. ended_ is set by then, so
                // marks and setOutputLanguage can no longer change either value.
                QMutexLocker hold(&lock_);
                marks = latestMarks_;
                lang = selected_;
            }
            connection_->end(marks, lang);
            startPolling();
            return;
        }
        case Command::Kind::cancel:
            runnerEnded_ = true;
            // The cancel goes through client_ and not the socket, so the socket can be dropped at
            // once.
            sendCancel();
            connection_->disconnectForRecovery();
            return;
        }
    } catch (const std::exception& e) {
        // An exception must not escape into Qt's event loop, which called run.
        PointLog::write(QStringLiteral("持久结果: 发送失败 (%1)").arg(QString::fromUtf8(e.what())));
        runnerFailed();
    }
}

void CreditPointStream::runnerFailed() {
    runnerEnded_ = true;
    bool closed;
    {
        QMutexLocker hold(&lock_);
        closed = closed_;
    }
    // With the runner ended, a cancel command still waiting in the queue will be skipped, so its
    // work is done here. A stream that was not cancelled goes on to polling instead.
    if (closed) {
        sendCancel();
        connection_->disconnectForRecovery();
    } else {
        failConnection();
    }
}

void CreditPointStream::sendCancel() {
    // The answer and its failures do not matter: the service ends the operation either way.
    const CreditDeliveryClient client = *client_;
    const QUuid op = operation_;
    // The lambda captures nothing on purpose: captures would die with the temporary lambda while
    // the coroutine is suspended. Parameters are copied into the coroutine's frame, so the request
    // can outlive the stream.
    [](CreditDeliveryClient c, QUuid id) -> QCoro::Task<> {
        try {
            co_await c.request(id, QStringLiteral("cancel"));
        } catch (...) {
        }
    }(client, op);
}

// ---- the listener (network thread)

void CreditPointStream::onMessage(const QByteArray& message) {
    std::function<void(const QStringList&)> output;
    {
        QMutexLocker hold(&lock_);
        if (closed_ || listenerStopped_) return;
    }
    QList<Action> actions;
    try {
        actions = connection_->receive(message);
    } catch (const std::exception& e) {
        PointLog::write(QStringLiteral("持久结果: 服务端消息不对 (%1)").arg(QString::fromUtf8(e.what())));
        // A message that cannot be accepted is handled like a lost connection.
        return onLost();
    }
    const auto admitted = connection_->admittedSourceSampleLimit();
    {
        QMutexLocker hold(&lock_);
        // The first accepted message makes the stream ready and fixes the service's own sample
        // limit; later ones leave both alone.
        if (!ready_) {
            ready_ = true;
            admittedSamples_ = admitted;
            readyTime_ = opened_.elapsed();
            output = outputCallback_;
        }
    }
    // Called with the lock free, since the callback may call setOutputLanguage, and before the
    // actions, so the languages are known ahead of a stop.
    if (output) output(context_.languages);
    handle(actions);
}

void CreditPointStream::handle(const QList<Action>& actions) {
    for (const Action& a : actions) {
        switch (a.kind) {
        case Action::Kind::showProcessing:
            // From here the result is fetched by polling alone, the same way a restart recovers it.
            startPolling();
            connection_->disconnectForRecovery();
            break;
        case Action::Kind::claim:
        case Action::Kind::query:
            startPolling();
            break;
        case Action::Kind::stopCapture: {
            std::function<void(bool)> stop;
            {
                QMutexLocker hold(&lock_);
                // The service has stopped by itself, so no end command is queued. If the recording
                // had already ended here, the callback is not called again.
                if (!ended_) {
                    ended_ = true;
                    stop = onRecordingStopped;
                }
                limitStopped_ = true;
            }
            if (stop) stop(true);
            break;
        }
        }
    }
}

void CreditPointStream::onLost() {
    bool ended;
    {
        QMutexLocker hold(&lock_);
        // Runs once per stream, whether a bad message or the socket comes first.
        if (listenerStopped_) return;
        listenerStopped_ = true;
        ended = ended_;
    }
    // After the end a lost socket costs nothing, because the result is polled for. During the
    // recording it also stops the capture, with false where the limit gives true.
    if (ended) startPolling();
    else failConnection();
}

void CreditPointStream::failConnection() {
    std::function<void(bool)> stop;
    {
        QMutexLocker hold(&lock_);
        if (!closed_ && !ended_) {
            ended_ = true;
            stop = onRecordingStopped;
        }
        // From here queue refuses commands, and a later cancel goes through onHome.
        queueClosed_ = true;
    }
    if (stop) stop(false);
    // A socket we no longer read must not keep the operation open on the service: closed, the
    // operation finishes from the audio it received and the polling fetches that result.
    connection_->disconnectForRecovery();
    startPolling();
}

// ---- result polling (network thread)

void CreditPointStream::startPolling() {
    {
        QMutexLocker hold(&lock_);
        // Several paths lead here, and the flag lets the first one through.
        if (pollingStarted_ || closed_) return;
        pollingStarted_ = true;
    }
    std::shared_ptr<CreditPointStream> self = shared_from_this();
    // Posted and not called, so the caller finishes first: after a processing message the socket
    // is disconnected before the first request starts.
    QMetaObject::invokeMethod(home_, [self] { poll(self); }, Qt::QueuedConnection);
}

// The shared pointer sits in the coroutine's frame and keeps the stream alive through every wait,
// even after the capture side has let go of it.
QCoro::Task<> CreditPointStream::poll(std::shared_ptr<CreditPointStream> self) {
    // When the attempts run out neither result_ nor failure_ is set, and finish ends through its
    // own time limit.
    for (int attempt = 0; attempt < kMaxPolls; ++attempt) {
        {
            QMutexLocker hold(&self->lock_);
            if (self->pollerStopped_ || self->closed_ || self->result_ || self->failure_) co_return;
        }
        const bool again = co_await self->pollOnce();
        if (!again) co_return;
        co_await QCoro::sleepFor(std::chrono::milliseconds(self->pollGapMs));
    }
}

QCoro::Task<bool> CreditPointStream::pollOnce() {
    CreditDeliveryRecovery::Resume r;
    try {
        r = co_await recovery_->resume(operation_);
    } catch (const std::exception& e) {
        PointLog::write(QStringLiteral("持久结果: 这次没取到 (%1)").arg(QString::fromUtf8(e.what())));
        // A request that throws counts as an attempt and is tried again; true means poll once
        // more.
        co_return true;
    }
    // Taken after the co_await, so the mutex is not held while suspended. wake needs it held.
    QMutexLocker hold(&lock_);
    switch (r.outcome) {
    case CreditDeliveryRecovery::Outcome::restored:
        // After a cancel the result is not handed on, but the polling still ends.
        if (!closed_) result_ = r.result;
        wake();
        co_return false;
    case CreditDeliveryRecovery::Outcome::failed:
        failure_ = QStringLiteral("credit_result_failed");
        wake();
        co_return false;
    case CreditDeliveryRecovery::Outcome::pending:
        break;
    }
    co_return true;
}

// ---- the length limit

void CreditPointStream::startLimitTimer() {
    // Multiplied before dividing, so no part of a second is lost: 2400000 samples give 100000 ms,
    // with the warning at 90000. The time runs from make, not from the first audio.
    const qint64 limitMs = context_.maxSamples * 1000 / kRate;
    // Weak, so that waiting timers do not hold a finished stream until the limit.
    std::weak_ptr<CreditPointStream> weak = weak_from_this();
    // Precise timers: Qt turns a coarse one of 20 s or more into whole seconds, which could stop the
    // recording up to half a second before the audio reaches its limit.
    QMetaObject::invokeMethod(home_, [weak, limitMs, home = home_] {
        // A limit of ten seconds or less gets no warning.
        if (limitMs > kWarnAheadMs)
            QTimer::singleShot(std::chrono::milliseconds(limitMs - kWarnAheadMs), Qt::PreciseTimer, home, [weak] {
                if (auto s = weak.lock()) s->warnIfRecording();
            });
        QTimer::singleShot(std::chrono::milliseconds(limitMs), Qt::PreciseTimer, home, [weak] {
            if (auto s = weak.lock()) s->stopAtLimit();
        });
    }, Qt::QueuedConnection);
}

void CreditPointStream::warnIfRecording() {
    std::function<void()> warn;
    {
        QMutexLocker hold(&lock_);
        if (limitStopped_ || ended_ || closed_) return;
        warn = onLimitWarning;
    }
    warn();
}

void CreditPointStream::stopAtLimit() {
    std::function<void(bool)> stop;
    {
        QMutexLocker hold(&lock_);
        // Both the timer and the sample count in audio lead here. Whichever is first sets ended_,
        // and the other finds it set.
        if (ended_ || closed_) return;
        ended_ = true;
        // Queued under the lock that sets ended_, so the end command follows all accepted audio
        // and no audio can follow it.
        queue({Command::Kind::end, {}, {}, {}});
        stop = onRecordingStopped;
    }
    stop(true);
}

// ---- the capture side (any thread)

OutputLanguages CreditPointStream::outputLanguageAvailability() const {
    QMutexLocker hold(&lock_);
    return {ready_ ? context_.languages : QStringList(), ready_};
}

void CreditPointStream::setOnOutputLanguages(std::function<void(const QStringList&)> callback) {
    bool ready;
    {
        // As ready_ is read in the same step, onMessage either finds this callback or has already
        // set ready_. Before that the callback gets an empty list.
        QMutexLocker hold(&lock_);
        outputCallback_ = callback;
        ready = ready_;
    }
    if (callback) callback(ready ? context_.languages : QStringList());
}

bool CreditPointStream::setOutputLanguage(const QString& lang) {
    QMutexLocker hold(&lock_);
    if (!ready_ || ended_ || closed_ || !context_.languages.contains(lang)) return false;
    selected_ = lang;
    queue({Command::Kind::language, {}, {}, lang});
    return true;
}

void CreditPointStream::audio(const QByteArray& chunk) {
    bool reached;
    {
        QMutexLocker hold(&lock_);
        // A chunk with half a sample is dropped whole; passing it on would shift every later
        // sample by a byte.
        if (ended_ || closed_ || chunk.size() % 2 != 0) return;
        // Until the first message is accepted, the limit of the context counts.
        const qint64 limit = admittedSamples_.value_or(context_.maxSamples);
        // With a limit of 48000 and 47000 accepted, a chunk of 4800 bytes holds 2400 samples; 1000
        // are taken, so 2000 bytes are queued. If the service admits fewer than were already
        // accepted, take is negative, nothing is queued and the recording stops.
        const qint64 take = std::min(limit - acceptedSamples_, qint64(chunk.size() / 2));
        if (take > 0) {
            acceptedSamples_ += take;
            queue({Command::Kind::audio, take * 2 == chunk.size() ? chunk : chunk.left(take * 2), {}, {}});
        }
        reached = acceptedSamples_ >= limit;
    }
    // stopAtLimit takes lock_ itself, so it is called after the block has released it.
    if (reached) stopAtLimit();
}

void CreditPointStream::marks(const QJsonArray& payload) {
    QMutexLocker hold(&lock_);
    if (ended_ || closed_) return;
    // Kept as well as sent, because the end command carries the latest marks again.
    latestMarks_ = payload;
    queue({Command::Kind::marks, {}, payload, {}});
}

std::optional<qint64> CreditPointStream::readyAfter() const {
    QMutexLocker hold(&lock_);
    return readyTime_;
}

std::optional<QString> CreditPointStream::confirmedOutputLanguage() const {
    QMutexLocker hold(&lock_);
    // Taken from the result and not from the selection, and reported if it is one of the
    // protocol's codes.
    if (!result_ || !result_->outputLang || !CreditOperationProgress::outputLanguages().contains(*result_->outputLang))
        return std::nullopt;
    return result_->outputLang;
}

QCoro::Task<StreamOutcome> CreditPointStream::finish(QJsonArray payload, QString outputLanguage) {
    // Not a coroutine itself: the shared pointer is passed as a parameter and is held in the frame
    // before anything suspends.
    return waitForResult(shared_from_this(), std::move(payload), std::move(outputLanguage));
}

CreditPointStream::WakeHook::WakeHook(CreditPointStream& stream, StreamWake& waker) : s(stream) {
    QMutexLocker hold(&s.lock_);
    s.wake_ = &waker;
}

CreditPointStream::WakeHook::~WakeHook() {
    QMutexLocker hold(&s.lock_);
    s.wake_ = nullptr;
}

void CreditPointStream::wake() {
    // Posted under the lock: the waiting finish clears wake_ under it before its waker goes away.
    if (wake_) QMetaObject::invokeMethod(wake_, &StreamWake::changed, Qt::QueuedConnection);
}

QCoro::Task<StreamOutcome> CreditPointStream::waitForResult(std::shared_ptr<CreditPointStream> self, QJsonArray payload,
                                                            QString outputLanguage) {
    StreamWake waker;
    // Declared after waker and destroyed before it, so wake never posts to a waker that is gone.
    const WakeHook hook(*self, waker);
    {
        QMutexLocker hold(&self->lock_);
        // If the limit, the service or a lost connection ended the recording earlier, that end
        // stands, and payload and outputLanguage are not taken over.
        if (!self->ended_ && !self->closed_) {
            self->latestMarks_ = payload;
            if (!outputLanguage.isEmpty()) self->selected_ = outputLanguage;
            self->ended_ = true;
            self->queue({Command::Kind::end, {}, {}, {}});
        }
        self->limitStopped_ = true;
    }
    // The monotonic clock: a wall-clock jump must not hold the capture for hours.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < self->resultWaitMs) {
        std::optional<CreditDeliveryResult> result;
        std::optional<QString> failure;
        {
            QMutexLocker hold(&self->lock_);
            result = self->result_;
            failure = self->failure_;
        }
        if (result) co_return self->takeResult(*result);
        if (failure) {
            // The connection is used on the network thread, so closing it is posted there.
            self->onHome([](CreditPointStream& s) {
                s.sendCancel();
                s.connection_->disconnectForRecovery();
            });
            QMutexLocker hold(&self->lock_);
            self->queueClosed_ = true;
            self->listenerStopped_ = self->pollerStopped_ = true;
            co_return failed(*failure);
        }
        co_await qCoro(&waker, &StreamWake::changed, kResultCheck);
    }
    // Running out of time sends no cancel: the operation stays open on the service and the reason
    // says pending, not failed.
    self->onHome([](CreditPointStream& s) { s.connection_->disconnectForRecovery(); });
    // Declared after hook and so released before it. hook's destructor takes the same lock and
    // would otherwise block for ever.
    QMutexLocker hold(&self->lock_);
    self->queueClosed_ = true;
    self->listenerStopped_ = true;  // the poller goes on: it may still bring the result into the journal
    co_return failed(QStringLiteral("credit_result_pending"));
}

StreamOutcome CreditPointStream::takeResult(const CreditDeliveryResult& result) {
    onHome([](CreditPointStream& s) { s.connection_->disconnectForRecovery(); });
    {
        QMutexLocker hold(&lock_);
        queueClosed_ = true;
    }
    // White space alone counts as empty, but other text is handed over untrimmed.
    if (result.text.trimmed().isEmpty()) {
        // Nothing to paste: the result counts as handed over, so it never comes back as open.
        try {
            journal_->completeManualDelivery(operation_);
        } catch (const std::exception& e) {
            // Failing to record this is logged and does not change the outcome.
            PointLog::write(QStringLiteral("持久结果: 空结果没记上 (%1)").arg(QString::fromUtf8(e.what())));
        }
        return failed(QStringLiteral("云端回空"));
    }
    StreamOutcome o;
    o.ok = true;
    o.raw = result.raw;
    o.text = result.text;
    return o;
}

void CreditPointStream::cancel() {
    bool refused = false;
    {
        QMutexLocker hold(&lock_);
        if (closed_) return;
        closed_ = true;
        // Queued before queueClosed_ is set, or queue would refuse it.
        refused = !queue({Command::Kind::cancel, {}, {}, {}});
        queueClosed_ = true;
        limitStopped_ = pollerStopped_ = listenerStopped_ = true;
    }
    // The queue was closed earlier, by a lost connection or the end of finish, so the service is
    // told through onHome.
    if (refused)
        onHome([](CreditPointStream& s) {
            s.sendCancel();
            s.connection_->disconnectForRecovery();
        });
}

bool CreditPointStream::beginAutomaticDelivery() {
    const std::optional<QString> token = License::storedToken();
    // The stored token must still be the one this stream was made with. After a sign-out or a
    // change of token this throws before the journal is touched.
    if (!token || *token != context_.token) throw CreditJournalProblem(Kind::identityConflict);
    return journal_->beginPaste(operation_);
}

// Unset until the first message has been accepted.
std::optional<qint64> CreditPointStream::admittedSamples() const {
    QMutexLocker hold(&lock_);
    return admittedSamples_;
}

void CreditPointStream::completeAutomaticDelivery() { journal_->completePaste(operation_); }
