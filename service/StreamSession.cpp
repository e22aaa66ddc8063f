/*
 * Runs one speech session over a WebSocket. Control messages change the session's state directly,
 * while audio and all decoder work are queued to a worker thread, so recognition does not hold up
 * the socket. Partial text and the final words are queued back through qApp and dropped if the
 * session has gone by then. Audio counts only between start and the end of the session, and ended_
 * shuts out later messages while a pending result can still be sent. The decoder sits behind a
 * shared pointer, so queued work can hold it without touching the session.
 */
#include "StreamSession.h"

#include "CloudServer.h"
#include "RequestLog.h"
#include "Scenario.h"
#include "Tidy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QTimer>
#include <QWebSocket>

namespace {
// One second of 16-bit mono audio is 48000 bytes, which is also the least amount of new audio
// between two partials.
constexpr qint64 kBytesPerSecond = 24000 * 2;
}

QJsonArray StreamSession::offeredLanguages()
{
    // Every output language the application knows. The stand-in does not translate: it reports the
    // text as delivered in the language asked for, which is all the message shapes need.
    return QJsonArray{"zh-Hans", "zh-Hant", "en", "fr", "es", "de", "ja", "ko", "pt", "it"};
}

StreamSession::StreamSession(CloudServer &server, QWebSocket *socket)
    : server_(server), socket_(socket), path_(socket->requestUrl().path()),
      decoder_(std::make_shared<std::unique_ptr<SpeechDecoder>>())
{
    // As a child, the socket is deleted together with the session, and the session deletes itself
    // when the socket disconnects.
    socket_->setParent(this);
    connect(socket_, &QWebSocket::textMessageReceived, this, &StreamSession::onText);
    connect(socket_, &QWebSocket::binaryMessageReceived, this, &StreamSession::onBinary);
    connect(socket_, &QWebSocket::disconnected, this, &QObject::deleteLater);

    decoderThread_.setObjectName(QStringLiteral("stream-decoder"));
    // It has no parent because Qt does not move an object with a parent to another thread. Calls
    // invoked on it run on decoderThread_, and it is deleted when that thread finishes.
    decoderContext_ = new QObject;
    decoderContext_->moveToThread(&decoderThread_);
    connect(&decoderThread_, &QThread::finished, decoderContext_, &QObject::deleteLater);
    decoderThread_.start();

    // "Bearer " is 7 characters long, so a header of that size or less carries no token. The
    // revoked-token scenario is tested first and refuses the session whatever the header says.
    const QString auth = QString::fromUtf8(socket_->request().rawHeader("Authorization"));
    if (server_.scenario() == Scenario::Error401)
        refuse(401, QStringLiteral("token_revoked"), QStringLiteral("the token was revoked"));
    else if (!auth.startsWith(QLatin1String("Bearer ")) || auth.size() <= 7)
        refuse(401, QStringLiteral("missing_token"), QStringLiteral("sign in first"));
}

StreamSession::~StreamSession()
{
    auto decoder = decoder_;
    // The blocking call queues behind work already posted, so the decoder goes back to the pool
    // only after its last feed() or finish(). The thread must still be running here, or the call
    // would never return, which is why quit() comes after it. Without a start message the pointer
    // is empty and give() ignores it.
    QMetaObject::invokeMethod(decoderContext_, [decoder] { SpeechDecoder::give(std::move(*decoder)); },
                              Qt::BlockingQueuedConnection);
    decoderThread_.quit();
    decoderThread_.wait();
}

template <typename F> void StreamSession::onDecoder(F work)
{
    // Queued calls run in the order they were posted, which keeps begin(), feed() and finish() in
    // sequence without a lock.
    QMetaObject::invokeMethod(decoderContext_, std::move(work), Qt::QueuedConnection);
}

void StreamSession::send(const QJsonObject &message)
{
    // A delayed result can come due after the socket has begun to close, and is then dropped.
    if (socket_->state() == QAbstractSocket::ConnectedState)
        server_.sendJson(socket_, QStringLiteral("api"), message);
}

void StreamSession::refuse(int code, const QString &reason, const QString &error)
{
    // Set before closing, so that messages still arriving are ignored.
    ended_ = true;
    send({{"type", "error"}, {"code", code}, {"reason", reason}, {"error", error}});
    socket_->close(QWebSocketProtocol::CloseCodePolicyViolated, reason);
}

void StreamSession::onText(const QString &text)
{
    // Text that is not a JSON object yields an empty object, whose empty type matches no branch
    // below.
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = message.value("type").toString();
    if (ended_)
        return;
    if (type == QLatin1String("start")) {
        start(message);
    } else if (type == QLatin1String("marks")) {
        // Each marks message replaces the whole list, so the sender has to repeat earlier marks.
        marks_ = message.value("marks").toArray();
    } else if (type == QLatin1String("output_language")) {
        const QString lang = message.value("output_lang").toString();
        // Here an unknown language is only reported and the earlier choice stays. In start() the
        // same mistake ends the session.
        if (!offeredLanguages().contains(lang))
            return send({{"type", "error"}, {"reason", "unsupported_output_language"}, {"error", lang}});
        outputLanguage_ = lang;
    } else if (type == QLatin1String("end")) {
        end(message);
    } else if (type == QLatin1String("cancel")) {
        ended_ = true;
        socket_->close(QWebSocketProtocol::CloseCodeNormal);
    }
}

void StreamSession::start(const QJsonObject &message)
{
    if (started_)
        return;
    started_ = true;
    if (message.contains("output_lang")) {
        const QString lang = message.value("output_lang").toString();
        if (!offeredLanguages().contains(lang))
            return refuse(400, QStringLiteral("unsupported_output_language"), lang);
        outputLanguage_ = lang;
    }
    auto decoder = decoder_;
    // A model may have to be loaded, so this runs on the worker and "ready" goes out without
    // waiting for it. Audio that arrives meanwhile queues behind this task. If loading fails the
    // pointer stays empty, which the later tasks check.
    onDecoder([decoder] {
        *decoder = SpeechDecoder::take();
        if (*decoder)
            (*decoder)->begin();
    });
    if (server_.scenario() == Scenario::Legacy)
        return send({{"type", "ready"}});
    send({{"type", "ready"},
          {"capabilities", QJsonObject{{"output_language_v1", true}, {"output_languages", offeredLanguages()}}}});
}

void StreamSession::onBinary(const QByteArray &data)
{
    if (ended_ || !started_)
        return;
    streamedBytes_ += data.size();
    // With chunks of 4800 bytes the tenth brings the total to 48000 and asks for a partial, and
    // the next is due at 96000.
    const bool partialDue = streamedBytes_ - bytesAtLastPartial_ >= kBytesPerSecond;
    if (partialDue)
        bytesAtLastPartial_ = streamedBytes_;
    auto decoder = decoder_;
    QPointer<StreamSession> self(this);
    onDecoder([decoder, data, partialDue, self] {
        if (!*decoder)
            return;
        (*decoder)->feed(data);
        if (!partialDue)
            return;
        const QString text = (*decoder)->partial();
        // The session may be deleted while the worker decodes, so `self` is tested only after the
        // hop to the application's thread.
        QMetaObject::invokeMethod(qApp, [self, text] {
            if (self)
                self->sendPartial(text);
        }, Qt::QueuedConnection);
    });
}

void StreamSession::sendPartial(const QString &text)
{
    // A partial that was queued before the end message arrived is dropped here, as is text the
    // client already has.
    if (ended_ || text.isEmpty() || text == lastPartial_)
        return;
    lastPartial_ = text;
    send({{"type", "partial"}, {"raw", text}});
}

void StreamSession::end(const QJsonObject &message)
{
    ended_ = true;
    endAt_ = QDateTime::currentMSecsSinceEpoch();
    sinceEnd_.start();
    if (message.contains("marks"))
        marks_ = message.value("marks").toArray();
    if (message.contains("output_lang"))
        outputLanguage_ = message.value("output_lang").toString();
    // The client gets no reply at all and the socket stays open.
    if (server_.scenario() == Scenario::NoResult)
        return;
    auto decoder = decoder_;
    QPointer<StreamSession> self(this);
    // This waits behind any audio still queued. asrMs covers finish() alone, without that wait or
    // the decoding done during streaming. With no decoder the word list is empty and a result is
    // still delivered.
    onDecoder([decoder, self] {
        QElapsedTimer asr;
        asr.start();
        const QList<SpokenWord> words = *decoder ? (*decoder)->finish() : QList<SpokenWord>();
        const qint64 asrMs = asr.elapsed();
        QMetaObject::invokeMethod(qApp, [self, words, asrMs] {
            if (self)
                self->deliver(words, asrMs);
        }, Qt::QueuedConnection);
    });
}

void StreamSession::spoilOutputLanguage(QJsonObject &result, Scenario scenario)
{
    switch (scenario) {
    case Scenario::WrongTarget:
        // The result must differ from the language asked for, so "ja" becomes "ko" and anything
        // else becomes "ja".
        result.insert("output_lang", result.value("output_lang") == QLatin1String("ja") ? "ko" : "ja");
        break;
    case Scenario::MissingStatus:
        result.remove("output_status");
        break;
    case Scenario::Unusable:
        result.insert("usable", false);
        break;
    case Scenario::Degraded:
        result.insert("degraded", true);
        break;
    case Scenario::ExplicitFailure:
        result.insert("output_status", "failed");
        result.insert("usable", false);
        break;
    default:
        break;
    }
}

void StreamSession::deliver(const QList<SpokenWord> &words, qint64 asrMs)
{
    QElapsedTimer llm;
    llm.start();
    QString text = Tidy::compose(words, marks_);
    const qint64 llmMs = llm.elapsed();
    if (server_.scenario() == Scenario::BlankText)
        text = QStringLiteral("  \n ");
    if (server_.scenario() == Scenario::Legacy && text.trimmed().isEmpty())
        text = QStringLiteral("(nothing was said)");
    QJsonObject result{{"type", "result"},     {"raw", Tidy::raw(words)}, {"text", text},
                       {"asr_ms", asrMs},      {"llm_ms", llmMs},         {"degraded", false},
                       {"end_at", endAt_}};
    // These fields appear only if the client chose a language, and the legacy scenario leaves them
    // out even then.
    if (outputLanguage_ && server_.scenario() != Scenario::Legacy) {
        result.insert("output_lang", *outputLanguage_);
        result.insert("output_status", "completed");
        result.insert("usable", true);
        spoilOutputLanguage(result, server_.scenario());
    }
    const int delay = server_.scenario() == Scenario::SlowResult ? server_.slowStreamMs() : 0;
    QPointer<StreamSession> self(this);
    // Having `this` as context cancels the timer if the session is deleted first. "ms" is filled
    // in when the timer fires, so it includes the delay and counts from the end message.
    QTimer::singleShot(delay, this, [self, result]() mutable {
        if (!self)
            return;
        result.insert("ms", self->sinceEnd_.elapsed());
        self->send(result);
    });
}
