/*
 * Runs one recording over a web socket, from "start" to a durable result. Audio frames are cut to
 * the agreed cap, written to disk when a state folder exists, and queued to a decoder thread.
 * Stopping moves the operation from "held" to "awaiting_resolution"; the decoded words come back
 * to the main thread, where the operation succeeds or fails and the client is told to claim.
 * Losing the connection ends the recording but not the work, so a session can outlive its socket.
 * resumeUnfinished repeats the decoding from saved audio after a restart, without a session.
 */
#include "CreditSession.h"

#include "Accounts.h"
#include "CloudServer.h"
#include "CreditOperations.h"
#include "RequestLog.h"
#include "Scenario.h"
#include "StreamSession.h"
#include "Tidy.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>
#include <QUuid>
#include <QWebSocket>

#include <thread>

namespace {
constexpr int kWaitHintSeconds = 10;
// Two seconds of audio, counted in samples.
constexpr qint64 kDropAfterSamples = 2 * CreditSession::kRate;

bool wholeNumber(const QJsonValue &v, qint64 &out)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (d != double(qint64(d)))
        return false;
    out = qint64(d);
    return true;
}
} // namespace

CreditSession::CreditSession(CloudServer &server, QWebSocket *socket)
    : server_(server), socket_(socket), decoder_(std::make_shared<std::unique_ptr<SpeechDecoder>>())
{
    // The session owns the socket from here on and takes it along when it is deleted.
    socket->setParent(this);
    connect(socket, &QWebSocket::textMessageReceived, this, &CreditSession::onText);
    connect(socket, &QWebSocket::binaryMessageReceived, this, &CreditSession::onBinary);
    connect(socket, &QWebSocket::disconnected, this, &CreditSession::onClosed);

    decoderThread_.setObjectName(QStringLiteral("credit-decoder"));
    // Has no parent because an object with a parent cannot be moved to another thread. Calls
    // queued to it run on the decoder thread, and it is deleted when that thread finishes.
    decoderContext_ = new QObject;
    decoderContext_->moveToThread(&decoderThread_);
    connect(&decoderThread_, &QThread::finished, decoderContext_, &QObject::deleteLater);
    decoderThread_.start();

    const QString auth = QString::fromUtf8(socket->request().rawHeader("Authorization"));
    token_ = auth.startsWith(QLatin1String("Bearer ")) ? auth.mid(7) : QString();
    // Comes after the connects, so the close that a refusal starts reaches onClosed, which frees
    // the session.
    if (!Accounts::shared().validToken(token_))
        refuse(QStringLiteral("unauthorized"));
}

CreditSession::~CreditSession()
{
    // The blocking call waits behind all queued decoder work, then gives the decoder back on the
    // thread that used it. Only after that may the thread quit. Running this destructor on the
    // decoder thread itself would deadlock.
    auto decoder = decoder_;
    QMetaObject::invokeMethod(decoderContext_, [decoder] { SpeechDecoder::give(std::move(*decoder)); },
                              Qt::BlockingQueuedConnection);
    decoderThread_.quit();
    decoderThread_.wait();
}

template <typename F> void CreditSession::onDecoder(F work)
{
    // Queued calls run in the order they were posted, which keeps take, begin, feed and finish in
    // sequence without a lock.
    QMetaObject::invokeMethod(decoderContext_, std::move(work), Qt::QueuedConnection);
}

// Restores the spelling of known names even where the decoder split or joined them. For "Data Hub"
// the letters "DataHub" are joined with optional whitespace between them, so "datahub", "data hub"
// and "DAT A HUB" all become "Data Hub". The word boundaries keep it from matching inside a longer
// word.
QString CreditSession::withNames(QString text, const QStringList &names)
{
    for (const QString &name : names) {
        QString letters = name;
        letters.remove(QRegularExpression(QStringLiteral("\\s+")));
        // A single letter would match every place where it stands alone as a word.
        if (letters.size() < 2)
            continue;
        QStringList parts;
        // Each character is escaped, so a name such as "C++" is not read as pattern syntax.
        for (const QChar c : letters)
            parts << QRegularExpression::escape(QString(c));
        const QRegularExpression pattern(QStringLiteral("\\b") + parts.join(QStringLiteral("\\s*")) + QStringLiteral("\\b"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        text.replace(pattern, name.trimmed());
    }
    return text;
}

void CreditSession::send(const QJsonObject &message)
{
    // Messages for a closed connection are dropped quietly, so the finishing steps can call this
    // without checking whether the client is still there.
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState)
        return;
    server_.sendJson(socket_, QStringLiteral("web"), message);
    // A second "ready" would be a protocol breach, not a duplicate delivery.
    if (server_.scenario() == Scenario::DuplicateResult && message.value("type") != QLatin1String("ready"))
        server_.sendJson(socket_, QStringLiteral("web"), message);
}

void CreditSession::refuse(const QString &reason)
{
    // Set before closing, so frames that still arrive are ignored.
    stopped_ = true;
    server_.log().note("credit_refused", {{"reason", reason}});
    if (socket_)
        socket_->close(QWebSocketProtocol::CloseCodePolicyViolated, reason);
}

void CreditSession::onText(const QString &text)
{
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = message.value("type").toString();
    // Handled ahead of the guard below because a second "start" must be refused, not ignored. Text
    // that is not a JSON object has an empty type and matches nothing.
    if (type == QLatin1String("start"))
        return start(message);
    if (!started_ || stopped_)
        return;
    if (type == QLatin1String("marks")) {
        marks_ = message.value("marks").toArray();
    } else if (type == QLatin1String("output_language")) {
        const QString lang = message.value("output_lang").toString();
        // An unoffered language gets no acknowledgement, and the earlier choice stays.
        if (StreamSession::offeredLanguages().contains(lang)) {
            outputLang_ = lang;
            send({{"type", "output_language_ack"}, {"output_lang", lang}, {"operation_id", operation_}});
        }
    } else if (type == QLatin1String("end")) {
        // "end" may carry the final marks and language; when either is missing, the value sent
        // earlier stays in force.
        if (message.value("marks").isArray())
            marks_ = message.value("marks").toArray();
        const QString lang = message.value("output_lang").toString();
        if (StreamSession::offeredLanguages().contains(lang))
            outputLang_ = lang;
        stop(QStringLiteral("user_end"));
    }
}

void CreditSession::start(const QJsonObject &message)
{
    if (started_ || stopped_)
        return refuse(QStringLiteral("second_start"));
    qint64 rate = 0, cap = 0;
    const QString id = message.value("operation_id").toString();
    const QString header = QString::fromUtf8(socket_->request().rawHeader("x-vorn-operation-id"));
    // The id must be a lower-case UUID and equal the one in the request header. Both flags must be
    // JSON true, not the string "true", and the cap must lie between 1 and kMaxSamples.
    if (QUuid(id).isNull() || id != id.toLower() || header != id || message.value("credit_metering_v1") != true ||
        message.value("durable_delivery_v1") != true || !wholeNumber(message.value("audio_rate"), rate) ||
        rate != kRate || !wholeNumber(message.value("max_audio_samples"), cap) || cap < 1 || cap > kMaxSamples ||
        !StreamSession::offeredLanguages().contains(message.value("output_lang").toString()))
        return refuse(QStringLiteral("bad_start"));
    // begin also returns an existing operation of the same token, so the state check turns away
    // one that has already stopped or finished.
    CreditOperations::Operation *op = CreditOperations::shared().begin(id, token_);
    if (!op || op->state != QLatin1String("held"))
        return refuse(QStringLiteral("operation_taken"));
    started_ = true;
    operation_ = id;
    const QString audioPath = CreditOperations::shared().audioFile(id);
    if (!audioPath.isEmpty()) {
        audio_.setFileName(audioPath);
        audio_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    cap_ = cap;
    lang_ = message.value("lang").toString();
    outputLang_ = message.value("output_lang").toString();
    // Names come from a comma-separated string and then from an array, trimmed and without blanks:
    // "Ada, ,Qt" adds "Ada" and "Qt".
    for (const QString &word : message.value("vocab").toString().split(','))
        if (!word.trimmed().isEmpty())
            names_ << word.trimmed();
    for (const QJsonValue &v : message.value("protected_vocab").toArray())
        if (!v.toString().trimmed().isEmpty())
            names_ << v.toString().trimmed();
    // Kept at once: a service that stops while this records finishes it from here when it is back.
    op->recording = QJsonObject{{"output_lang", outputLang_}, {"names", QJsonArray::fromStringList(names_)}};
    // The recording was changed through the pointer, which does not save by itself.
    CreditOperations::shared().save();
    auto decoder = decoder_;
    // The lambda holds its own copies of the decoder handle and the names, so it touches no
    // session member from the other thread. take may yield no decoder, which is why the later
    // steps test it.
    onDecoder([decoder, names = names_] {
        *decoder = SpeechDecoder::take();
        if (*decoder) {
            (*decoder)->addNames(names);
            (*decoder)->begin();
        }
    });
    // Sent without waiting for the decoder; audio that arrives early queues up behind the take.
    send({{"type", "ready"},
          {"operation_id", id},
          {"credit_metering_v1", true},
          {"durable_delivery_v1", true},
          {"credit", QJsonObject{{"operation_id", id}, {"audio_rate", kRate}, {"max_audio_samples", cap}}}});
}

void CreditSession::onBinary(const QByteArray &data)
{
    if (!started_ || stopped_)
        return;
    // A sample is two bytes, and an odd last byte is left out. With a cap of 48000 and 47900
    // samples already taken, a 640-byte frame holds 320 samples but only 100 of them, 200 bytes,
    // are kept.
    const qint64 take = std::min<qint64>(data.size() / 2, cap_ - samples_);
    if (take <= 0)
        return;
    samples_ += take;
    auto decoder = decoder_;
    const QByteArray pcm = data.left(int(take * 2));
    if (audio_.isOpen()) {
        audio_.write(pcm);
        audio_.flush();  // what was received survives a service that is killed
    }
    onDecoder([decoder, pcm] {
        if (*decoder)
            (*decoder)->feed(pcm);
    });
    // The frame that reaches the cap has already been stored and queued, so the recording ends
    // with exactly cap_ samples.
    if (samples_ >= cap_)
        return stop(QStringLiteral("audio_limit"));
    // The abort leads to onClosed, so the scripted drop takes the same path as a real lost
    // connection.
    if (server_.scenario() == Scenario::DropMidStream && samples_ >= kDropAfterSamples && socket_) {
        server_.log().note("credit_dropped", {{"operation_id", operation_}, {"audio_samples", samples_}});
        socket_->abort();
    }
}

void CreditSession::onClosed()
{
    // A connection lost while recording counts as a stop, and the result is still made. If
    // decoding is under way, the session stays alive and finishWith deletes it.
    if (started_ && !stopped_)
        stop(QStringLiteral("connection_closed"));
    else if (!started_ || finished_)
        deleteLater();
}

void CreditSession::stop(const QString &reason)
{
    // Set first, so a disconnect during the sends below cannot stop the recording a second time.
    stopped_ = true;
    // Read in finishWith: the reported time covers decoding and any scripted delay.
    sinceEnd_.start();
    if (reason != QLatin1String("connection_closed"))
        send({{"type", "recording_stopped"}, {"operation_id", operation_}, {"audio_samples", samples_}, {"reason", reason}});
    audio_.close();
    if (CreditOperations::Operation *op = CreditOperations::shared().find(operation_)) {
        // Replaces the short record from start with all that compose needs. setState then saves it
        // together with the new state, so a restart finds both or neither.
        op->recording = QJsonObject{{"marks", marks_},
                                    {"output_lang", outputLang_},
                                    {"names", QJsonArray::fromStringList(names_)},
                                    {"audio_samples", samples_},
                                    {"stop_reason", reason}};
        CreditOperations::shared().setState(*op, QStringLiteral("awaiting_resolution"));
    }
    send({{"type", "processing"},
          {"operation_id", operation_},
          {"on_wait_timeout", "query_same_operation_do_not_resubmit"},
          {"wait_hint_seconds", kWaitHintSeconds}});
    stopReason_ = reason;
    auto decoder = decoder_;
    // The session may be gone by the time the words come back; the guarded pointer is then null
    // and they are dropped.
    QPointer<CreditSession> self(this);
    onDecoder([decoder, self] {
        // Runs after every queued feed. Without a decoder the word list is empty, but it is still
        // delivered so that the operation gets an outcome.
        const QList<SpokenWord> words = *decoder ? (*decoder)->finish() : QList<SpokenWord>();
        // Posted to qApp so that deliver runs on the main thread, where the operations and the
        // socket are used.
        QMetaObject::invokeMethod(qApp, [self, words] {
            if (self)
                self->deliver(words);
        }, Qt::QueuedConnection);
    });
}

// Works from the saved recording alone, so a live session and a resumed operation build their
// results in the same way. Names are corrected last, in both the raw and the composed text.
QJsonObject CreditSession::compose(const QList<SpokenWord> &words, const QJsonObject &recording)
{
    QStringList names;
    for (const QJsonValue &v : recording.value("names").toArray())
        names << v.toString();
    return {{"raw", withNames(Tidy::raw(words), names)},
            {"text", withNames(Tidy::compose(words, recording.value("marks").toArray()), names)},
            {"audio_samples", recording.value("audio_samples").toInteger()},
            {"stop_reason", recording.value("stop_reason").toString()},
            {"output_lang", recording.value("output_lang").toString()},
            {"output_status", "completed"},
            {"usable", true}};
}

void CreditSession::finishOperation(CloudServer &server, const QString &id, const QJsonObject &result, qint64 serverMs)
{
    CreditOperations::Operation *op = CreditOperations::shared().find(id);
    if (!op)
        return;
    // The scripted failure discards the result, so no delivery is created.
    if (server.scenario() == Scenario::OperationFails)
        CreditOperations::shared().setState(*op, QStringLiteral("failed"));
    else
        CreditOperations::shared().succeed(*op, result);
    // Removed only after the new state is saved. In the other order, a service killed in between
    // would come back to an unfinished operation without its audio.
    QFile::remove(CreditOperations::shared().audioFile(id));
    QJsonObject note{{"operation_id", id}, {"state", op->state}};
    if (serverMs >= 0)
        note.insert("server_ms", serverMs);
    server.log().note("credit_finished", note);
}

void CreditSession::resumeUnfinished(CloudServer &server)
{
    for (const QString &id : CreditOperations::shared().unfinished()) {
        QFile f(CreditOperations::shared().audioFile(id));
        // A missing or unreadable file counts as empty audio.
        const QByteArray pcm = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        server.log().note("credit_resumed", {{"operation_id", id}, {"bytes", pcm.size()}});
        CreditOperations::Operation *held = CreditOperations::shared().find(id);
        if (held && held->state == QLatin1String("held")) {
            // Its recording connection ended with the stopped service: what arrived is all there is.
            QJsonObject recording = held->recording;
            // The count comes from the file, two bytes per sample: 64000 bytes make 32000 samples.
            recording.insert("audio_samples", qint64(pcm.size() / 2));
            recording.insert("stop_reason", "connection_closed");
            held->recording = recording;
            // With no audio there is nothing to decode, so the operation fails at once instead of
            // starting a thread.
            if (pcm.isEmpty()) {
                CreditOperations::shared().setState(*held, QStringLiteral("failed"));
                QFile::remove(CreditOperations::shared().audioFile(id));
                server.log().note("credit_finished", {{"operation_id", id}, {"state", "failed"}});
                continue;
            }
            CreditOperations::shared().setState(*held, QStringLiteral("awaiting_resolution"));
        }
        // The worker and its callback keep this bare pointer, so the server must outlive them.
        CloudServer *s = &server;
        // Copied on this thread, so the worker never reads the shared operations, which have no
        // lock.
        QStringList names;
        if (const CreditOperations::Operation *op = CreditOperations::shared().find(id))
            for (const QJsonValue &v : op->recording.value("names").toArray())
                names << v.toString();
        // Each operation decodes on its own detached thread, so installing the routes does not
        // wait for it.
        std::thread([s, id, pcm, names] {
            QList<SpokenWord> words;
            if (auto decoder = SpeechDecoder::take()) {
                decoder->addNames(names);
                decoder->begin();
                decoder->feed(pcm);
                words = decoder->finish();
                SpeechDecoder::give(std::move(decoder));
            }
            QMetaObject::invokeMethod(qApp, [s, id, words] {
                CreditOperations::Operation *op = CreditOperations::shared().find(id);
                // A cancel may have arrived while the decoder ran; only an operation still waiting
                // may receive a result.
                if (!op || op->state != QLatin1String("awaiting_resolution"))
                    return;
                const QJsonObject result = compose(words, op->recording);
                if (!result.value("text").toString().isEmpty())
                    return finishOperation(*s, id, result);
                // Nothing could be made of what arrived: no result will come.
                CreditOperations::shared().setState(*op, QStringLiteral("failed"));
                QFile::remove(CreditOperations::shared().audioFile(id));
                s->log().note("credit_finished", {{"operation_id", id}, {"state", "failed"}});
            }, Qt::QueuedConnection);
        }).detach();
    }
}

void CreditSession::deliver(const QList<SpokenWord> &words)
{
    // Reads back what stop stored, including the marks and the language that applied at the end.
    const CreditOperations::Operation *op = CreditOperations::shared().find(operation_);
    QJsonObject result = compose(words, op ? op->recording : QJsonObject());
    if (server_.scenario() == Scenario::BlankText)
        result.insert("text", QStringLiteral("  \n "));
    const int delay = server_.scenario() == Scenario::SlowResult ? server_.slowResultMs() : 0;
    // Tied to this object, so the timer does not fire once the session is deleted. Even a delay of
    // 0 goes through the event loop first.
    QTimer::singleShot(delay, this, [this, result] { finishWith(result); });
}

void CreditSession::finishWith(const QJsonObject &result)
{
    // The result is stored before the client hears of it, so a claim sent at once finds the
    // delivery.
    finishOperation(server_, operation_, result, sinceEnd_.elapsed());
    // A failed operation sends no message here; its state shows in the status reply.
    const CreditOperations::Operation *op = CreditOperations::shared().find(operation_);
    if (op && op->state == QLatin1String("succeeded"))
        send({{"type", "result_available"},
              {"operation_id", operation_},
              {"claim_required", true},
              {"delivery", QJsonObject{{"delivery_id", op->deliveryId}}}});
    // Whichever comes last, the end of the work or the end of the connection, deletes the session:
    // here if the socket is already closed, otherwise in onClosed, which checks this flag.
    finished_ = true;
    if (!socket_ || socket_->state() == QAbstractSocket::UnconnectedState)
        deleteLater();
}
