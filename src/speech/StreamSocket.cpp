/*
 * Carries one WebSocket stream on a shared network thread. Public calls post themselves to that
 * thread in order, so the flags and the frame queue are touched only there and need no lock.
 * Frames wait in `queue_` until `onConnected` writes them out; after that they are written
 * directly. `closing_` marks an end the owner asked for, `lost_` one that came from the
 * connection, and either makes later frames be dropped.
 */
#include "speech/StreamSocket.h"

#include "net/CloudHosts.h"

#include <QNetworkProxy>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

namespace {
constexpr int kHandshakeTimeoutMs = 60000;
// Far above any message of the protocol (a long result is a few kilobytes); a bigger one closes the
// stream rather than reaching the preview or the paste.
constexpr quint64 kMaxMessageBytes = 256 * 1024;
}

QThread* StreamSocket::thread() {
    // Never stopped: sockets may be in flight until the process ends.
    static QThread* network = [] {
        auto* t = new QThread;
        t->setObjectName(QStringLiteral("dovrin.stream"));
        t->start();
        return t;
    }();
    return network;
}

StreamSocket::StreamSocket(Events events) : events_(std::move(events)) {}

StreamSocket* StreamSocket::make(Events events) {
    // Created without a parent, since Qt refuses to move an object that has one to another thread.
    // `dispose` is what deletes it.
    auto* s = new StreamSocket(std::move(events));
    s->moveToThread(thread());
    return s;
}

void StreamSocket::open(const QNetworkRequest& request) {
    QMetaObject::invokeMethod(this, [this, request] {
        // Created inside the posted call so that the socket, its signals and its timers belong to
        // the network thread.
        socket_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        // A proxy would resolve a loopback address to its own machine, so local hosts are reached
        // directly.
        if (CloudHosts::isLoopbackHost(request.url().host())) socket_->setProxy(QNetworkProxy::NoProxy);
        socket_->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
        socket_->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
        connect(socket_, &QWebSocket::connected, this, &StreamSocket::onConnected);
        connect(socket_, &QWebSocket::disconnected, this, &StreamSocket::onLost);
        connect(socket_, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
            if (!closing_) events_.text(text);
        });
        connect(socket_, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& data) {
            if (!closing_) events_.binary(data);
        });
        // Cuts off a handshake still unfinished after 60 seconds. With `this` as context, the
        // timer does not fire once the object is deleted.
        QTimer::singleShot(kHandshakeTimeoutMs, this, [this] {
            if (!connected_ && !closing_ && socket_) socket_->abort();
        });
        socket_->open(request);
    }, Qt::QueuedConnection);
}

void StreamSocket::sendText(const QString& text, std::function<void()> flushed) {
    post({false, text.toUtf8(), std::move(flushed)});
}

void StreamSocket::sendBinary(const QByteArray& data) {
    post({true, data, {}});
}

void StreamSocket::post(Frame frame) {
    QMetaObject::invokeMethod(this, [this, frame = std::move(frame)] {
        if (closing_ || lost_) return;
        if (connected_) write(frame);
        else queue_.append(frame);
    }, Qt::QueuedConnection);
}

void StreamSocket::write(const Frame& frame) {
    // The frame holds UTF-8, so its size and the sent count below are both in bytes: a Chinese
    // character usually counts as three, not one.
    const qint64 sent = frame.binary ? socket_->sendBinaryMessage(frame.data)
                                     : socket_->sendTextMessage(QString::fromUtf8(frame.data));
    if (sent < frame.data.size()) {
        events_.sendFailed(socket_->errorString());
        return;
    }
    // Runs once, on the first bytesWritten signal after this send. A failed send has already
    // returned, so its callback is not called.
    if (frame.flushed)
        connect(socket_, &QWebSocket::bytesWritten, this, [f = frame.flushed](qint64) { f(); },
                Qt::SingleShotConnection);
}

void StreamSocket::onConnected() {
    // Set before the flush. Frames posted meanwhile wait in the event loop and so go out after the
    // queued ones.
    connected_ = true;
    const QList<Frame> queued = std::exchange(queue_, {});
    for (const Frame& frame : queued) {
        if (closing_ || lost_) break;
        write(frame);
    }
    if (closing_) socket_->close(QWebSocketProtocol::CloseCodeGoingAway);
}

void StreamSocket::onLost() {
    // Reports at most one loss, and none after the owner has closed the stream.
    if (lost_ || closing_) return;
    lost_ = true;
    queue_.clear();
    events_.lost(socket_->errorString());
}

void StreamSocket::keepAlive(int ms) {
    QMetaObject::invokeMethod(this, [this, ms] {
        auto* timer = new QTimer(this);
        timer->setInterval(ms);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            // The first tick after a close or loss stops the timer for good, as does a tick that
            // finds no socket, so `open` has to be called before the first interval passes.
            if (closing_ || lost_ || !socket_) return timer->stop();
            if (connected_) socket_->ping();
        });
        timer->start();
    }, Qt::QueuedConnection);
}

void StreamSocket::close() {
    QMetaObject::invokeMethod(this, [this] {
        if (closing_) return;
        // Set before touching the socket, because closing it can emit `disconnected`, and `onLost`
        // must then stay silent.
        closing_ = true;
        queue_.clear();
        // Only an established connection can say goodbye with a close code; an unfinished
        // handshake is simply aborted.
        if (socket_ && connected_) socket_->close(QWebSocketProtocol::CloseCodeGoingAway);
        else if (socket_) socket_->abort();
    }, Qt::QueuedConnection);
}

void StreamSocket::dispose() {
    QMetaObject::invokeMethod(this, [this] {
        closing_ = true;
        if (socket_ && socket_->state() != QAbstractSocket::UnconnectedState)
            socket_->close(QWebSocketProtocol::CloseCodeGoingAway);
        // Calls posted before `dispose` still run first. The caller must not use the pointer
        // afterwards, as deletion happens on the network thread in its own time.
        deleteLater();
    }, Qt::QueuedConnection);
}
