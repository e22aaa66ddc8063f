#pragma once
// The WebSocket of one cloud stream. It lives on the shared "dovrin.stream" network thread so that
// neither a busy GUI thread nor the audio thread delays frames; every public call may come from any
// thread and is carried over to that thread. Frames sent before the handshake completes are queued
// and go out in order once it does.
#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QString>

#include <functional>

class QWebSocket;

class StreamSocket : public QObject {
    Q_OBJECT
public:
    struct Events {
        std::function<void(const QString&)> text = [](const QString&) {};
        // The connection failed or was lost (not reported after close()).
        std::function<void(const QString&)> lost = [](const QString&) {};
        std::function<void(const QString&)> sendFailed = [](const QString&) {};
        std::function<void(const QByteArray&)> binary = [](const QByteArray&) {};
    };

    // Creates the socket on the network thread; events arrive on that thread.
    static StreamSocket* make(Events events);
    // The thread every stream socket lives on.
    static QThread* thread();

    void open(const QNetworkRequest& request);
    void sendText(const QString& text, std::function<void()> flushed = {});
    void sendBinary(const QByteArray& data);
    // A WebSocket ping every `ms` once connected, until the socket closes; an unanswered ping reports
    // nothing by itself (the socket's own failure does).
    void keepAlive(int ms);
    // Closes with "going away" and no reason; later sends are dropped.
    void close();
    // Deletes the socket on its thread (closing it if still open).
    void dispose();

private:
    explicit StreamSocket(Events events);
    struct Frame {
        bool binary = false;
        QByteArray data;
        std::function<void()> flushed;
    };
    void post(Frame frame);
    void write(const Frame& frame);
    void onConnected();
    void onLost();

    Events events_;
    QWebSocket* socket_ = nullptr;
    QList<Frame> queue_;
    bool connected_ = false;
    bool closing_ = false;
    bool lost_ = false;
};
