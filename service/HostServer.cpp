/*
 * Dispatches the requests and WebSocket connections of one host to the handlers registered for
 * their paths, logging each before it is matched. A request is tried as an upgrade to a known
 * socket path, then against the raw GET prefixes, then against the ordinary routes; one that
 * nothing takes gets a JSON 404. An accepted upgrade returns through newWebSocketConnection, where
 * acceptSockets looks up the path again, attaches the logging and hands the socket over. The log
 * is held by reference and must outlive the host.
 */
#include "HostServer.h"

#include "RequestLog.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QTcpSocket>
#include <QWebSocket>

HostServer::HostServer(QString role, RequestLog &log, QObject *parent)
    : QAbstractHttpServer(parent), role_(std::move(role)), log_(log)
{
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &HostServer::acceptSockets);
}

void HostServer::route(QHttpServerRequest::Methods methods, const QString &path, Handler handler)
{
    Route r{methods, path, false, std::move(handler)};
    if (r.path.endsWith(QLatin1String("/*"))) {
        r.path.chop(1);
        r.prefix = true;
    }
    routes_.push_back(std::move(r));
}

void HostServer::socket(const QString &path, SocketHandler handler)
{
    sockets_.push_back({path, std::move(handler)});
}

void HostServer::raw(const QString &prefix, RawHandler handler)
{
    raws_.emplace_back(prefix, std::move(handler));
}

bool HostServer::listenLoopback(quint16 port)
{
    // Port 0 lets the system pick a free port; listen returns the port really bound, which port()
    // then reports, or 0 on failure.
    port_ = listen(QHostAddress::LocalHost, port);
    return port_ != 0;
}

bool HostServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    log_.http(role_, request);
    const QString path = request.url().path();
    // An upgrade to a known WebSocket path counts as handled without a reply: the server then hands
    // the connection over through newWebSocketConnection.
    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
        for (const SocketRoute &s : sockets_)
            if (s.path == path)
                return true;
    }
    // Raw handlers come before the routes, so a raw prefix hides any GET route beneath it, while
    // other methods on the same path still reach the routes.
    if (request.method() == QHttpServerRequest::Method::Get) {
        for (const auto &[prefix, handler] : raws_) {
            if (path.startsWith(prefix)) {
                handler(request, socket);
                return true;
            }
        }
    }
    // The first match wins, so an exact path must be registered before a prefix route of the same
    // method that covers it.
    for (const Route &r : routes_) {
        // A prefix route needs something after the slash: for "/items/", the path "/items/7"
        // matches but "/items/" alone does not.
        const bool pathMatches = r.prefix ? path.startsWith(r.path) && path.size() > r.path.size()
                                          : path == r.path;
        // A path match with another method keeps the search going, so GET and POST of one path can
        // be separate routes. If no method fits, the answer is 404, not 405.
        if (!pathMatches || !r.methods.testFlag(request.method()))
            continue;
        QHttpServerResponder responder = makeResponder(request, socket);
        r.handler(request, responder);
        return true;
    }
    return false;
}

void HostServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponse(QJsonObject{{"error", "not found"}}, QHttpServerResponder::StatusCode::NotFound)
        .write(makeResponder(request, socket));
}

void HostServer::acceptSockets()
{
    while (hasPendingWebSocketConnections()) {
        // Releasing the unique_ptr gives up automatic deletion: the socket is now owned by the
        // handler, or deleted below when its path is unknown.
        QWebSocket *ws = nextPendingWebSocketConnection().release();
        log_.wsOpen(role_, *ws);
        const QString path = ws->requestUrl().path();
        const SocketHandler *handler = nullptr;
        // The loop runs to the end, so of two handlers for one path the later one is used, unlike
        // the routes above.
        for (const SocketRoute &s : sockets_)
            if (s.path == path)
                handler = &s.handler;
        if (!handler) {
            ws->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("unknown path"));
            ws->deleteLater();
            continue;
        }
        const QString role = role_;
        RequestLog *log = &log_;
        // These connections are made before the handler runs, and Qt calls slots in connection
        // order, so a frame is logged before a slot the handler connects directly sees it. With
        // the socket as context they end when it is destroyed.
        connect(ws, &QWebSocket::textMessageReceived, ws,
                [log, role, path](const QString &text) { log->wsText(role, path, text); });
        connect(ws, &QWebSocket::binaryMessageReceived, ws,
                [log, role, path](const QByteArray &data) { log->wsBinary(role, path, data.size()); });
        connect(ws, &QWebSocket::disconnected, ws,
                [log, role, path, ws] { log->wsClosed(role, path, ws->closeCode()); });
        (*handler)(ws);
    }
}
