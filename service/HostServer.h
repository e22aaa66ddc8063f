#pragma once
// One listening host of the stand-in (the web host or the API host): exact-path routes per method,
// prefix routes for paths that carry an identifier, WebSocket paths, and a log line for every request.

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>

#include <functional>
#include <vector>

class QWebSocket;
class RequestLog;

class HostServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    // The handler answers through the responder; it may move it away and answer later.
    using Handler = std::function<void(const QHttpServerRequest &, QHttpServerResponder &)>;
    // The handler takes over the socket (already parented to nothing; give it a parent or delete it).
    using SocketHandler = std::function<void(QWebSocket *)>;
    // Writes the whole response to the connection itself (for replies a test wants malformed).
    using RawHandler = std::function<void(const QHttpServerRequest &, QTcpSocket *)>;

    HostServer(QString role, RequestLog &log, QObject *parent = nullptr);

    const QString &role() const { return role_; }

    // A path ending in "/" followed by "*" matches every path under that prefix.
    void route(QHttpServerRequest::Methods methods, const QString &path, Handler handler);
    void socket(const QString &path, SocketHandler handler);
    // GET of every path under `prefix` (ending in "/").
    void raw(const QString &prefix, RawHandler handler);

    bool listenLoopback(quint16 port);
    quint16 port() const { return port_; }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Route {
        QHttpServerRequest::Methods methods;
        QString path;
        bool prefix = false;
        Handler handler;
    };
    struct SocketRoute {
        QString path;
        SocketHandler handler;
    };
    void acceptSockets();

    QString role_;
    RequestLog &log_;
    std::vector<Route> routes_;
    std::vector<SocketRoute> sockets_;
    std::vector<std::pair<QString, RawHandler>> raws_;
    quint16 port_ = 0;
};
