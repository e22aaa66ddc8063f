#pragma once
// A scriptable durable-operation service on one loopback port, as the web host serves it: the
// operation's WebSocket and the status, claim, ack and cancel requests. It answers the socket only
// as the test tells it to, can hold status queries unanswered until the test releases them, and
// notes when each query arrived.
#include "delivery/CreditFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include <functional>

class FakeCreditService {
public:
    explicit FakeCreditService(QUuid operation)
        : operation_(operation), sockets_(QStringLiteral("fake-credit"), QWebSocketServer::NonSecureMode) {
        clock_.start();
        tcp_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&tcp_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = tcp_.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onData(s); });
        });
        QObject::connect(&sockets_, &QWebSocketServer::newConnection, [this] {
            socket_ = sockets_.nextPendingConnection();
            QObject::connect(socket_, &QWebSocket::textMessageReceived, [this](const QString& t) {
                const QJsonObject o = QJsonDocument::fromJson(t.toUtf8()).object();
                types.append(o.value("type").toString());
                onFrame(o);
            });
            QObject::connect(socket_, &QWebSocket::pong, [this] { ++pongs; });
            QObject::connect(socket_, &QWebSocket::disconnected, [this] {
                closeCode = socket_->closeCode();
                ++closes;
            });
        });
    }

    ~FakeCreditService() {
        // A socket still open goes with the server: its last signals must not reach this half-gone fake.
        if (socket_) QObject::disconnect(socket_, nullptr, nullptr, nullptr);
    }

    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(tcp_.serverPort())); }

    // ---- the socket
    void send(const QJsonObject& message) {
        socket_->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
    void ready(qint64 samples) {
        send({{"type", "ready"},
              {"operation_id", id()},
              {"credit_metering_v1", true},
              {"durable_delivery_v1", true},
              {"credit", QJsonObject{{"operation_id", id()}, {"audio_rate", 24000}, {"max_audio_samples", samples}}}});
    }
    // What the service says when the recording ends: it stopped taking audio and is making the result.
    void processing() {
        send({{"type", "recording_stopped"}, {"operation_id", id()}, {"audio_samples", 0}, {"reason", "user_end"}});
        send({{"type", "processing"},
              {"operation_id", id()},
              {"on_wait_timeout", "query_same_operation_do_not_resubmit"},
              {"wait_hint_seconds", 10}});
    }
    void resultAvailable() {
        send({{"type", "result_available"},
              {"operation_id", id()},
              {"claim_required", true},
              {"delivery", QJsonObject{{"delivery_id", delivery.toString(QUuid::WithoutBraces)}}}});
    }
    // A ping after earlier messages: its pong comes back only once the client has taken them in.
    void ping() { socket_->ping(); }
    void drop() { socket_->abort(); }

    // ---- the operation requests
    bool available = false;     // the status names a recoverable delivery
    bool holdStatus = false;    // status queries wait for releaseStatus()
    // Answers the held queries as things stood when each arrived.
    void releaseStatus() {
        holdStatus = false;
        for (const auto& [s, body] : std::exchange(held_, {}))
            if (s) answer(s, body);
    }

    // Runs the event loop until `done` holds or the time is up (long: only a failure takes it).
    static bool until(const std::function<bool()>& done, int ms = 10000) {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    const QUuid delivery = QUuid::createUuid();
    std::function<void(const QJsonObject&)> onFrame = [](const QJsonObject&) {};
    QStringList types;            // the type of each socket message received, in order
    QList<qint64> statusTimes;    // ms since creation at which each status query arrived
    int claims = 0, acks = 0, cancels = 0, pongs = 0, closes = 0, closeCode = 0;

private:
    QString id() const { return operation_.toString(QUuid::WithoutBraces); }

    QJsonObject status() const {
        QJsonObject o{{"ok", true}, {"operation_id", id()}, {"state", available ? "succeeded" : "awaiting_resolution"}};
        if (available)
            o.insert("delivery", QJsonObject{{"delivery_id", delivery.toString(QUuid::WithoutBraces)},
                                             {"state", "ready"},
                                             {"recoverable", true}});
        return o;
    }

    void onData(QTcpSocket* s) {
        const QByteArray head = s->peek(s->bytesAvailable());
        const qsizetype end = head.indexOf("\r\n\r\n");
        if (end < 0) return;
        if (head.left(end).toLower().contains("upgrade: websocket")) {
            QObject::disconnect(s, &QTcpSocket::readyRead, nullptr, nullptr);
            sockets_.handleConnection(s);
            return;
        }
        qsizetype length = 0;
        for (const QByteArray& line : head.left(end).split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        if (head.size() < end + 4 + length) return;
        const QByteArray request = s->read(end + 4 + length);
        const QList<QByteArray> words = request.left(request.indexOf('\r')).split(' ');
        const QByteArray path = words.value(1);
        if (path.endsWith("/claim")) {
            ++claims;
            return answer(s, CreditFixture::reply(operation_, delivery));
        }
        if (path.endsWith("/ack")) ++acks;
        if (path.endsWith("/cancel")) ++cancels;
        if (words.value(0) != "GET") return answer(s, {{"ok", true}});
        statusTimes.append(clock_.elapsed());
        if (holdStatus) return held_.append({s, status()});
        answer(s, status());
    }

    static void answer(QTcpSocket* s, const QJsonObject& body) {
        const QByteArray b = QJsonDocument(body).toJson(QJsonDocument::Compact);
        s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(b.size()) +
                 "\r\nConnection: close\r\n\r\n" + b);
        s->disconnectFromHost();
    }

    const QUuid operation_;
    QElapsedTimer clock_;
    QTcpServer tcp_;
    QWebSocketServer sockets_;
    QWebSocket* socket_ = nullptr;
    QList<QPair<QPointer<QTcpSocket>, QJsonObject>> held_;
};
