/*
 * Runs one capture over a WebSocket. Opening it passes a start message to the socket, audio is
 * gathered into frames, and finish sends what is left, then the end message, and sleeps until a
 * result, a failure or its deadline. What the service sends comes in through handle, which changes
 * the state under lock_ and wakes finish; finish then reads that state again. result_ and failure_
 * exclude each other: whichever is stored first stands. closed_ is swapped rather than just set,
 * so of cancel and finish one alone closes the socket.
 */
#include "speech/CloudStream.h"

#include "account/License.h"
#include "base/JsonNumber.h"
#include "base/Lang.h"
#include "speech/Vocab.h"
#include "base/PointLog.h"
#include "net/CloudHosts.h"
#include "account/CloudToken.h"
#include "speech/StreamSocket.h"
#include "speech/StreamWake.h"

#include <QJsonDocument>
#include <QMutexLocker>
#include <qcoro/qcorosignal.h>

#include <climits>
#include <cmath>

namespace {
// One loudness value covers this many samples, which is 48000 bytes of audio.
constexpr int kSamplesPerSecond = 24000;

qint64 nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

QString codeText(const QJsonValue& code) {
    if (const auto n = JsonNumber::whole(code)) return QString::number(*n);
    if (code.isString()) return code.toString();
    if (code.isUndefined() || code.isNull()) return QStringLiteral("?");
    // QJsonDocument takes an array or an object at the top, so any other value is wrapped in an
    // array and the brackets are cut off again: true is written as [true] and comes back as true.
    return QString::fromUtf8(QJsonDocument(QJsonArray{code}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}
}

const QStringList& CloudStream::languageOrder() {
    static const QStringList order{"zh-Hans", "zh-Hant", "en", "fr", "es", "de", "ja", "ko", "pt", "it"};
    return order;
}

std::shared_ptr<CloudStream> CloudStream::open(Setup setup) {
    if (setup.outputLanguage && *setup.outputLanguage == QLatin1String("system")) return nullptr;
    if (setup.token.isEmpty() || !setup.url.isValid()) return nullptr;
    // Filled in before setup moves into a const member, because logLevels calls log without
    // testing it.
    if (!setup.log) setup.log = [](const QString& line) { PointLog::write(line); };
    std::shared_ptr<CloudStream> stream(new CloudStream(std::move(setup)));
    // Not done in the constructor: weak_from_this yields an empty pointer until a shared_ptr owns
    // the object, and the socket events would then reach nobody.
    stream->connectSocket();
    return stream;
}

std::shared_ptr<CloudStream> CloudStream::make(std::optional<QJsonObject> context, QString outputLanguage,
                                               QUuid operation) {
    // open refuses "system" too; here it is refused before the address and the token are read.
    if (outputLanguage == QLatin1String("system")) return nullptr;
    const auto url = CloudHosts::stream();
    const auto token = CloudToken::read();
    if (!url || !token) return nullptr;
    // Mock mode (an isolated account and DUZIVO_STREAM_MOCK=1) sends no vocabulary.
    const bool mock = License::testDir().has_value() && qEnvironmentVariable("DUZIVO_STREAM_MOCK") == QLatin1String("1");
    Setup s;
    s.url = *url;
    s.token = *token;
    s.operation = operation;
    // An empty string means no choice was made. The optional then stays unset and the start
    // message carries no output_lang.
    if (!outputLanguage.isEmpty()) s.outputLanguage = outputLanguage;
    s.lang = Lang::current().rawValue();
    if (!mock) {
        s.vocab = Vocab::words();
        s.personalWords = Vocab::personalWords();
    }
    s.context = std::move(context);
    s.deny = [](int code, const QString& reason, const QString& token) { License::deny(code, reason, token); };
    return open(std::move(s));
}

// The parameter has been moved from by the time the second member is initialised, so that one
// reads setup_, which is declared earlier and therefore ready.
CloudStream::CloudStream(Setup setup) : setup_(std::move(setup)), selectedOutputLanguage_(setup_.outputLanguage) {}

CloudStream::~CloudStream() {
    if (socket_) socket_->dispose();
}

void CloudStream::connectSocket() {
    // The events hold the stream weakly, so the socket does not keep it alive and an event that
    // comes after the last owner has gone does nothing.
    std::weak_ptr<CloudStream> weak = weak_from_this();
    StreamSocket::Events events;
    events.text = [weak](const QString& text) {
        if (auto self = weak.lock()) self->handle(text);
    };
    events.lost = [weak](const QString& error) {
        if (auto self = weak.lock()) self->fail(QStringLiteral("连不上或断了: ") + error);
    };
    events.sendFailed = [weak](const QString& error) {
        if (auto self = weak.lock()) self->fail(QStringLiteral("发送失败: ") + error);
    };
    socket_ = StreamSocket::make(std::move(events));

    QNetworkRequest request(setup_.url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The id goes out as 36 characters, without the braces QUuid adds by default.
    request.setRawHeader("x-vorn-operation-id", setup_.operation.toString(QUuid::WithoutBraces).toLower().toUtf8());
    request.setRawHeader("Authorization", "Bearer " + setup_.token.toUtf8());
    socket_->open(request);

    // open returns the stream after this has run, so the start message reaches the socket ahead of
    // any audio, marks or end message.
    QJsonObject start{{"type", "start"},
                      {"vocab", setup_.vocab.join(',')},
                      {"lang", setup_.lang},
                      {"raw_complete_v1", true},
                      {"protected_vocab", QJsonArray::fromStringList(setup_.personalWords)}};
    // The optional keys are left out when unset, not sent as null.
    if (selectedOutputLanguage_) start.insert("output_lang", *selectedOutputLanguage_);
    if (setup_.context) start.insert("context", *setup_.context);
    sendJson(start);
}

void CloudStream::sendJson(const QJsonObject& message, std::function<void()> flushed) {
    socket_->sendText(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)), std::move(flushed));
}

// ---- members the session reads

OutputLanguages CloudStream::outputLanguageAvailability() const {
    QMutexLocker l(&lock_);
    return {supportedOutputLanguages_, ready_};
}

// The callback is stored and the offer copied under one lock. A ready message therefore either
// finds the callback or has its offer in the copy, and no offer is missed. Before ready the
// callback gets an empty list, and it is called again when ready comes.
void CloudStream::setOnOutputLanguages(std::function<void(const QStringList&)> callback) {
    QStringList offer;
    {
        QMutexLocker l(&lock_);
        outputCallback_ = callback;
        offer = supportedOutputLanguages_;
    }
    if (callback) callback(offer);
}

std::optional<qint64> CloudStream::readyAfter() const {
    QMutexLocker l(&lock_);
    return readyMs_;
}

std::optional<QString> CloudStream::failure() const {
    QMutexLocker l(&lock_);
    return failure_;
}

std::optional<QString> CloudStream::confirmedOutputLanguage() const {
    QMutexLocker l(&lock_);
    return verifiedOutputLanguage_;
}

std::optional<StreamTimings> CloudStream::netTimings() const {
    QMutexLocker l(&lock_);
    if (!endSentMs_ || !resultMs_) return std::nullopt;
    StreamTimings t;
    t.endSent = *endSentMs_;
    t.endFlushed = endFlushedMs_;
    t.result = *resultMs_;
    // A result that follows a failure leaves its arrival time but not its message, so result_ can
    // be empty here.
    if (result_) {
        // The bound lies just under 2^53, about 9.007e15, up to which a double holds every whole
        // number, and far inside the range of qint64.
        if (const auto endAt = JsonNumber::within(result_->value("end_at"), 9.0e15)) t.endAt = qint64(*endAt);
        t.ms = JsonNumber::whole(result_->value("ms"));
    }
    return t;
}

QList<int> CloudStream::levels() const {
    QMutexLocker l(&lock_);
    return levels_;
}

// ---- what the session sends

bool CloudStream::setOutputLanguage(const QString& lang) {
    {
        QMutexLocker l(&lock_);
        // The offer is empty until ready, so a choice made earlier is refused. Once finish has
        // begun the language travels in the end message instead.
        if (closed_ || ended_ || !supportedOutputLanguages_.contains(lang)) return false;
        selectedOutputLanguage_ = lang;
    }
    sendJson({{"type", "output_language"}, {"output_lang", lang}});
    return true;
}

void CloudStream::audio(const QByteArray& chunk) {
    QByteArray batch;
    {
        QMutexLocker l(&lock_);
        if (closed_) return;
        measure(chunk);
        pending_ += chunk;
        // Whole chunks are joined, never split. Chunks of 1600 bytes leave as one frame of 4800
        // with the third; 4000 waiting bytes and 1600 new ones leave as 5600. A shorter rest stays
        // in pending_ until finish sends it.
        if (pending_.size() >= kFrameBytes) batch = std::exchange(pending_, {});
    }
    // Sent after the lock is released, so the order of frames rests on audio being called from one
    // thread at a time.
    if (!batch.isEmpty()) socket_->sendBinary(batch);
}

void CloudStream::measure(const QByteArray& chunk) {
    const auto* samples = reinterpret_cast<const uchar*>(chunk.constData());
    // An odd last byte is not measured. The sum and the count live in members, so a second may
    // span several chunks, and an unfinished second at the end gives no value.
    const qsizetype count = chunk.size() / 2;
    for (qsizetype i = 0; i < count; ++i) {
        // The bytes are joined low byte first, which depends on neither the machine's byte order
        // nor alignment: 00 80 becomes 0x8000, read as -32768.
        const double s = double(qint16(quint16(samples[2 * i]) | quint16(samples[2 * i + 1]) << 8));
        secSum_ += s * s;
        if (++secCount_ < kSamplesPerSecond) continue;
        const double mean = secSum_ / secCount_;
        // Root mean square against full scale: a steady 3277 is a tenth of 32768 and gives -20.
        // Silence is set apart because log10(0) is minus infinity, which cannot be converted to
        // int. The -99 is a mark and not a floor, since a single sample of 1 in a second of zeros
        // gives -134.
        levels_.append(mean == 0 ? -99 : int(std::round(20 * std::log10(std::sqrt(mean) / 32768))));
        secSum_ = 0;
        secCount_ = 0;
    }
}

// levels takes lock_ itself and QMutex is not recursive, so this must be called with the lock
// free.
void CloudStream::logLevels() {
    QStringList values;
    for (int v : levels()) values << QString::number(v);
    if (values.isEmpty()) return;
    setup_.log(QStringLiteral("推流 %1 秒 每秒 dB: %2").arg(values.size()).arg(values.join(' ')));
}

void CloudStream::marks(const QJsonArray& payload) {
    {
        QMutexLocker l(&lock_);
        if (closed_) return;
    }
    sendJson({{"type", "marks"}, {"marks", payload}});
}

void CloudStream::cancel() { cancel({}); }

void CloudStream::cancel(std::function<void()> sent) {
    // Handed to the socket before close, so that the cancel message is ahead of the closing.
    sendJson({{"type", "cancel"}}, std::move(sent));
    bool wasClosed;
    {
        QMutexLocker l(&lock_);
        wasClosed = std::exchange(closed_, true);
    }
    if (!wasClosed) socket_->close();
    wake();
}

// ---- what the service sends

void CloudStream::handle(const QString& text) {
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    // Text that is not a JSON object is dropped without failing the stream, and so is a message of
    // an unknown type further down.
    if (!doc.isObject()) return;
    const QJsonObject message = doc.object();
    const QString type = message.value("type").toString();
    if (type == QLatin1String("ready")) {
        const QStringList offer = outputLanguages(message);
        std::function<void(const QStringList&)> callback;
        {
            QMutexLocker l(&lock_);
            ready_ = true;
            // Counted from opened_, which is set when the object is constructed, just before it
            // connects.
            readyMs_ = opened_.msecsTo(QDateTime::currentDateTimeUtc());
            supportedOutputLanguages_ = offer;
            callback = outputCallback_;
        }
        // Called on a copy after the lock is released: a callback that calls setOutputLanguage
        // takes lock_ again and would block for ever if it were still held.
        if (callback) callback(offer);
    } else if (type == QLatin1String("partial")) {
        if (message.value("raw").isString()) onPartial(message.value("raw").toString());
    } else if (type == QLatin1String("result")) {
        {
            QMutexLocker l(&lock_);
            if (!ended_) return;  // final only as the answer to our end message
            resultMs_ = nowMs();
            // An earlier failure stands. The arrival time is kept for the timings, the message is
            // not.
            if (!failure_) result_ = message;
        }
        wake();
    } else if (type == QLatin1String("error")) {
        handleError(message);
    }
}

void CloudStream::handleError(const QJsonObject& message) {
    const QJsonValue reason = message.value("reason");
    // Both refusals of a language become one reason, the same that decodeResult gives, and neither
    // goes through deny.
    if (reason == QLatin1String("output_language_failed") || reason == QLatin1String("unsupported_output_language"))
        return fail(QStringLiteral("output_language_failed"));
    const QJsonValue code = message.value("code");
    const auto n = JsonNumber::whole(code);
    // deny takes an int, so a whole number outside that range is not reported, though it still
    // shows in the failure text. Code 401 with the error "expired" calls deny with 401 and this
    // stream's own token, then fails with "服务器 error 401: expired".
    if (n && *n >= INT_MIN && *n <= INT_MAX) setup_.deny(int(*n), reason.toString(), setup_.token);
    QString failure = QStringLiteral("服务器 error ") + codeText(code);
    if (message.value("error").isString()) failure += QStringLiteral(": ") + message.value("error").toString();
    fail(failure);
}

void CloudStream::fail(const QString& reason) {
    {
        QMutexLocker l(&lock_);
        // The first failure is the one reported. A connection lost after the result, or after this
        // side closed it, is the normal end and is not recorded.
        if (failure_ || result_ || closed_) return;
        failure_ = reason;
    }
    wake();
}

void CloudStream::wake() {
    // Posting under the lock: finish clears wake_ under it before the waker goes away.
    QMutexLocker l(&lock_);
    // Without a waiting finish nothing is posted and nothing is lost, because finish reads the
    // state before it first sleeps.
    if (wake_) QMetaObject::invokeMethod(wake_, &StreamWake::changed, Qt::QueuedConnection);
}

// ---- the end of the recording

StreamOutcome CloudStream::failed(const QString& reason) {
    StreamOutcome o;
    o.reason = reason;
    return o;
}

QCoro::Task<StreamOutcome> CloudStream::finish(QJsonArray payload, QString outputLanguage) {
    // The caller may drop the stream while the coroutine is suspended. This reference lives in the
    // coroutine's frame and, being declared first, is released last.
    auto keep = shared_from_this();
    StreamWake waker;
    // Declared after waker and so destroyed before it, on every way out: wake_ is cleared while
    // the waker still exists.
    struct Unhook {
        CloudStream* s;
        ~Unhook() {
            QMutexLocker l(&s->lock_);
            s->wake_ = nullptr;
        }
    } unhook{this};
    QByteArray pending;
    std::optional<QString> failure, selected;
    {
        QMutexLocker l(&lock_);
        // Set before the end message goes out, because handle ignores a result until then.
        ended_ = true;
        if (!outputLanguage.isEmpty()) selectedOutputLanguage_ = outputLanguage;
        pending = std::exchange(pending_, {});
        failure = failure_;
        selected = selectedOutputLanguage_;
        // Set in the same locked step that copies failure_, so a failure is either in the copy or
        // wakes this waiter.
        wake_ = &waker;
    }
    logLevels();
    if (failure) {
        cancel();
        co_return failed(*failure);
    }
    // The rest that never filled a frame has to go before the end message.
    if (!pending.isEmpty()) socket_->sendBinary(pending);
    {
        QMutexLocker l(&lock_);
        endSentMs_ = nowMs();
    }
    QJsonObject end{{"type", "end"}, {"marks", payload}, {"detail", "low"}, {"image", false}};
    if (selected) end.insert("output_lang", *selected);
    std::weak_ptr<CloudStream> weak = weak_from_this();
    // The callback may run after finish has returned, hence the weak pointer. The first time it
    // notes is kept.
    sendJson(end, [weak] {
        if (auto self = weak.lock()) {
            QMutexLocker l(&self->lock_);
            if (!self->endFlushedMs_) self->endFlushedMs_ = nowMs();
        }
    });

    const qint64 deadline = nowMs() + setup_.resultWaitMs;
    std::optional<QJsonObject> result;
    while (true) {
        {
            QMutexLocker l(&lock_);
            failure = failure_;
            result = result_;
        }
        if (failure || result) break;
        // Taken from the fixed deadline each round, so wakes do not lengthen the wait: one after 6
        // s of 15 leaves 9.
        const qint64 left = deadline - nowMs();
        if (left <= 0) break;
        // changed is posted to the waker's thread, whose event loop gets its turn once this
        // coroutine is suspended. A wake between reading the state above and this wait is
        // therefore not lost.
        co_await qCoro(&waker, &StreamWake::changed, std::chrono::milliseconds(left));
    }
    if (failure) {
        cancel();
        co_return failed(*failure);
    }
    if (!result) {
        cancel();
        co_return failed(QStringLiteral("松手后 15 秒没回 result"));
    }
    bool wasClosed;
    OutputLanguages offer;
    {
        QMutexLocker l(&lock_);
        wasClosed = std::exchange(closed_, true);
        offer = {supportedOutputLanguages_, ready_};
    }
    if (!wasClosed) socket_->close();
    std::optional<QString> expected;
    // The language is checked if the service offered languages or its result mentions one. With
    // "fr" selected, an empty offer and neither field in the result, the text is accepted
    // unchecked.
    if (selected && (!offer.languages.isEmpty() || result->contains("output_status") || result->contains("output_lang")))
        expected = selected;
    StreamOutcome outcome = decodeResult(*result, expected);
    if (outcome.ok && expected) {
        QMutexLocker l(&lock_);
        verifiedOutputLanguage_ = expected;
    }
    co_return outcome;
}

// ---- pure helpers

StreamOutcome CloudStream::decodeResult(const QJsonObject& result, const std::optional<QString>& expected) {
    // All four conditions must hold. A missing field reads as undefined, equals none of the
    // expected values and so fails the result, even if it has text.
    if (expected) {
        const bool honoured = result.value("output_lang") == QJsonValue(*expected) &&
                              result.value("output_status") == QLatin1String("completed") &&
                              result.value("usable") == QJsonValue(true) && !isDegraded(result.value("degraded"));
        if (!honoured) return failed(QStringLiteral("output_language_failed"));
    }
    // A missing or non-string text reads as empty, and text of nothing but white space counts as
    // empty too.
    const QString text = result.value("text").toString().trimmed();
    if (text.isEmpty()) return failed(QStringLiteral("云端回空"));
    StreamOutcome o;
    o.ok = true;
    o.raw = result.value("raw").toString();
    o.text = text;
    o.ms = JsonNumber::whole(result.value("ms"));
    o.asrMs = JsonNumber::whole(result.value("asr_ms"));
    o.llmMs = JsonNumber::whole(result.value("llm_ms"));
    o.degraded = isDegraded(result.value("degraded"));
    return o;
}

bool CloudStream::isDegraded(const QJsonValue& value) {
    // A non-empty string or true means degraded. Null, numbers, arrays and objects do not.
    if (value.isString()) return !value.toString().isEmpty();
    if (value.isBool()) return value.toBool();
    return false;
}

QStringList CloudStream::outputLanguages(const QJsonObject& ready) {
    const QJsonObject caps = ready.value("capabilities").toObject();
    if (caps.value("output_language_v1") != QJsonValue(true) || !caps.value("output_languages").isArray()) return {};
    const QJsonArray listed = caps.value("output_languages").toArray();
    // One entry that is not a string voids the whole list.
    for (const QJsonValue& v : listed)
        if (!v.isString()) return {};
    QStringList offer;
    // Walking our own order sorts the offer, drops unknown codes and removes duplicates: "ja",
    // "en", "xx", "ja" gives "en", "ja".
    for (const QString& code : languageOrder())
        if (listed.contains(code)) offer << code;
    return offer;
}
