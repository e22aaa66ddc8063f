/*
 * Carries one operation's traffic over a WebSocket: it builds the request, sends the start, audio,
 * marks, language and end frames, and passes incoming events to the progress machine. The
 * machine's stage decides what is allowed, and audio taken while connecting is held in a buffer
 * that goes out on the ready event or at the end, whichever comes first. Language choices are
 * written to the journal before the frame that announces them. start has to come first, because it
 * fills in the send functions unless they are already set.
 */
#include "speech/CreditRecordingConnection.h"

#include "speech/StreamSocket.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
using Stage = CreditOperationProgress::Stage;
// At the 24000 samples a second announced in the start message, this is 300 seconds of audio.
constexpr qint64 kMaxSamples = 7200000;
constexpr int kRequestTimeoutMs = 600000;

// Compares the host's text, so a name such as localhost does not count and plain http to it is
// refused.
bool loopback(const QUrl& url) { return url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("::1"); }
}

const char* CreditRecordingConnection::Problem::what() const noexcept {
    switch (kind) {
    case Kind::invalidEndpoint: return "invalidEndpoint";
    case Kind::invalidAudio: return "invalidAudio";
    case Kind::invalidEvent: return "invalidEvent";
    }
    return "?";
}

QUrl CreditRecordingConnection::endpoint(const QUrl& base) {
    if (!base.isValid() || !base.userInfo().isEmpty() || base.hasQuery() || base.hasFragment())
        throw Problem(Kind::invalidEndpoint);
    const bool secure = base.scheme() == QLatin1String("https");
    if (!secure && !(base.scheme() == QLatin1String("http") && loopback(base))) throw Problem(Kind::invalidEndpoint);
    if (base.host().isEmpty()) throw Problem(Kind::invalidEndpoint);
    QUrl url = base;
    QString path = url.path();
    // The base path is kept as a prefix: /app and /app/ both give /app/api/dovrin/stream, and an
    // empty path gives /api/dovrin/stream.
    if (!path.endsWith('/')) path += '/';
    url.setPath(path + QStringLiteral("api/dovrin/stream"));
    url.setScheme(secure ? QStringLiteral("wss") : QStringLiteral("ws"));
    if (!url.isValid()) throw Problem(Kind::invalidEndpoint);
    return url;
}

CreditRecordingConnection::CreditRecordingConnection(const QUrl& baseURL, const QString& token, const QUuid& operation,
                                                     std::shared_ptr<CreditDeliveryJournal> journal, qint64 maxSamples)
    : operation_(operation), journal_(std::move(journal)), progress_(operation), requestedSamples_(maxSamples) {
    if (maxSamples < 1 || maxSamples > kMaxSamples) throw Problem(Kind::invalidAudio);
    request_ = QNetworkRequest(endpoint(baseURL));
    request_.setTransferTimeout(kRequestTimeoutMs);
    request_.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request_.setRawHeader("x-vorn-operation-id", lowerUuid(operation).toLatin1());
}

CreditRecordingConnection::~CreditRecordingConnection() {
    if (socket_) socket_->dispose();
}

bool CreditRecordingConnection::live() const {
    return progress_.phase.stage == Stage::recording || progress_.phase.stage == Stage::connecting;
}

void CreditRecordingConnection::json(const QJsonObject& message) {
    sendText(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

void CreditRecordingConnection::start(const QString& language, const QString& outputLanguage, const QString& vocab,
                                      const QStringList& protectedVocab, Events events) {
    if (started_) throw Problem(Kind::invalidEvent);
    // Done before anything is sent. If the journal throws, started_ is still false and start may
    // be called again.
    journal_->prepareOperation(operation_, outputLanguage);
    started_ = true;
    // With sendText already set no socket is made and events goes unused, so sendBinary must have
    // been set as well.
    if (!sendText) {
        StreamSocket::Events e;
        e.text = [m = events.message](const QString& text) { m(text.toUtf8()); };
        e.binary = events.message;
        e.lost = [l = events.lost](const QString&) { l(); };
        e.sendFailed = [l = events.lost](const QString&) { l(); };
        socket_ = StreamSocket::make(std::move(e));
        socket_->open(request_);
        sendText = [s = socket_](const QByteArray& b) { s->sendText(QString::fromUtf8(b)); };
        sendBinary = [s = socket_](const QByteArray& b) { s->sendBinary(b); };
    }
    json({{"type", "start"},
          {"operation_id", lowerUuid(operation_)},
          {"credit_metering_v1", true},
          {"durable_delivery_v1", true},
          {"audio_rate", 24000},
          {"max_audio_samples", requestedSamples_},
          {"lang", language},
          {"output_lang", outputLanguage},
          {"vocab", vocab},
          {"protected_vocab", QJsonArray::fromStringList(protectedVocab)}});
    if (socket_) socket_->keepAlive(kPingMs);
}

void CreditRecordingConnection::audio(const QByteArray& pcm) {
    if (!live() || pcm.isEmpty() || pcm.size() % 2 != 0) throw Problem(Kind::invalidAudio);
    // Before the ready event the requested limit applies, afterwards the admitted one. A chunk
    // that would pass it is refused whole and not counted: with a cap of 24000 and 23000 samples
    // sent, 4000 bytes are 2000 samples, which makes 25000 and throws.
    const qint64 cap = progress_.maxSamples.value_or(requestedSamples_);
    const qint64 samples = pcm.size() / 2;
    if (samplesSent_ + samples > cap) throw Problem(Kind::invalidAudio);
    // Buffered samples count too; receive compares this total with the limit the service admits.
    samplesSent_ += samples;
    if (progress_.phase.stage == Stage::connecting) buffered_ += pcm;
    else sendBinary(pcm);
}

void CreditRecordingConnection::marks(const QJsonArray& marks) { json({{"type", "marks"}, {"marks", marks}}); }

void CreditRecordingConnection::selectOutputLanguage(const QString& code) {
    if (progress_.phase.stage != Stage::recording) throw Problem(Kind::invalidEvent);
    // If the journal throws, no frame goes out, so the service never hears of a choice that was
    // not recorded.
    journal_->selectOutputLanguage(code, operation_);
    json({{"type", "output_language"}, {"output_lang", code}});
}

void CreditRecordingConnection::end(const QJsonArray& marks, const QString& outputLanguage) {
    if (endRequested_) return;
    // In other stages the journal is left as it is, but the end message is still sent.
    if (live()) {
        journal_->selectOutputLanguage(outputLanguage, operation_);
        journal_->freezeOutputLanguage(operation_);
    }
    // Held audio must go ahead of the end message. Emptying the buffer here also keeps a late
    // ready event from sending it twice.
    if (!buffered_.isEmpty()) sendBinary(std::exchange(buffered_, {}));
    endRequested_ = true;
    json({{"type", "end"}, {"marks", marks}, {"output_lang", outputLanguage}});
}

QList<CreditOperationProgress::Action> CreditRecordingConnection::receive(const QByteArray& message) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(message, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) throw Problem(Kind::invalidEvent);
    const QJsonObject event = doc.object();
    QList<CreditOperationProgress::Action> actions;
    try {
        actions = progress_.receive(event);
    } catch (const CreditOperationProgress::Problem&) {
        throw Problem(Kind::invalidEvent);
    }
    // The choice is frozen before the caller sees the stopCapture action, so nothing the caller
    // does in response can come ahead of the freeze.
    for (const auto& a : actions)
        if (a.kind == CreditOperationProgress::Action::Kind::stopCapture) journal_->freezeOutputLanguage(operation_);
    if (event.value(QStringLiteral("type")) == QLatin1String("ready")) {
        const auto admitted = progress_.maxSamples;
        // The admitted limit may not exceed what was asked for, nor fall below what audio has
        // already accepted: with 48000 samples buffered, an admitted 24000 throws.
        if (!admitted || *admitted > requestedSamples_ || *admitted < samplesSent_) throw Problem(Kind::invalidAudio);
        // Sent as one frame before receive returns, so it stays ahead of chunks that arrive later.
        if (!buffered_.isEmpty()) sendBinary(std::exchange(buffered_, {}));
    }
    return actions;
}

void CreditRecordingConnection::disconnectForRecovery() {
    if (socket_) socket_->close();
}
