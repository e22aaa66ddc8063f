/*
 * Stands in for the streaming server inside the test's own process. Signal handlers store each
 * incoming message in frames and then call onFrame, where a test can reply with send() or break
 * the connection with drop(). Nothing moves unless the event loop runs, so tests wait through
 * until(). One socket is held at a time, and a newer connection takes its place.
 */
#pragma once
// A scriptable streaming service on loopback for CloudStream tests: records every frame it receives
// and answers with whatever the test tells it to, at the moments the test chooses.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QWebSocket>
#include <QWebSocketServer>

#include <functional>

class FakeStreamService {
public:
    // For a text frame, bytes is the QString length in UTF-16 units, not the encoded size; for a
    // binary frame it is the true byte count and json stays empty.
    struct Frame {
        bool binary = false;
        QJsonObject json;
        qsizetype bytes = 0;
    };

    FakeStreamService() : server_(QStringLiteral("fake"), QWebSocketServer::NonSecureMode) {
        // Port 0 lets the system pick a free port, which url() reads back.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QWebSocketServer::newConnection, [this] {
            socket_ = server_.nextPendingConnection();
            request_ = socket_->request();
            QObject::connect(socket_, &QWebSocket::textMessageReceived, [this](const QString& t) {
                // Stored before onFrame runs, so a handler already finds the frame in frames. Text
                // that is not a JSON object is kept with an empty json.
                frames.append({false, QJsonDocument::fromJson(t.toUtf8()).object(), t.size()});
                onFrame(frames.last());
            });
            QObject::connect(socket_, &QWebSocket::binaryMessageReceived, [this](const QByteArray& b) {
                frames.append({true, {}, b.size()});
                onFrame(frames.last());
            });
            QObject::connect(socket_, &QWebSocket::disconnected, [this] {
                closeCode = socket_->closeCode();
                ++closes;
            });
        });
    }

    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/api/dovrin/stream").arg(server_.serverPort())); }

    void send(const QJsonObject& message) {
        socket_->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
    void sendRaw(const QString& text) { socket_->sendTextMessage(text); }
    // Ends the connection without a closing handshake, as a lost network would.
    void drop() { socket_->abort(); }

    // Runs the event loop until `done` holds or the time is up (long: only a failure takes it).
    static bool until(const std::function<bool()>& done, int ms = 10000) {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Asked once more, so a condition met in the last round still counts.
        return done();
    }
    // Stays true after a disconnect; closes tells whether the socket has ended.
    bool connected() const { return socket_ != nullptr; }

    QList<Frame> ofType(const QString& type) const {
        QList<Frame> out;
        for (const Frame& f : frames)
            if (!f.binary && f.json.value("type").toString() == type) out.append(f);
        return out;
    }
    QList<qsizetype> binarySizes() const {
        QList<qsizetype> out;
        for (const Frame& f : frames)
            if (f.binary) out.append(f.bytes);
        return out;
    }

    std::function<void(const Frame&)> onFrame = [](const Frame&) {};
    QList<Frame> frames;
    QNetworkRequest request_;
    int closes = 0;
    int closeCode = 0;

private:
    QWebSocketServer server_;
    QWebSocket* socket_ = nullptr;
};
