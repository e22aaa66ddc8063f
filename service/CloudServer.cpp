/*
 * Glue shared by the route groups: it brings up the two hosts, turns JSON objects into HTTP
 * replies or logged socket frames, and reads the bearer token from a request.
 */
#include "CloudServer.h"

#include "RequestLog.h"

#include <QJsonDocument>
#include <QWebSocket>

CloudServer::CloudServer(RequestLog &log, Scenario scenario, QObject *parent)
    : QObject(parent), log_(log), scenario_(scenario),
      web_(QStringLiteral("web"), log, this), api_(QStringLiteral("api"), log, this)
{
}

bool CloudServer::listen(quint16 webPort, quint16 apiPort)
{
    // The API host is tried only once the web host listens, so false may leave the web host
    // already listening.
    return web_.listenLoopback(webPort) && api_.listenLoopback(apiPort);
}

void CloudServer::replyJson(QHttpServerResponder &responder, const QJsonObject &body,
                            QHttpServerResponder::StatusCode status)
{
    responder.write(QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json", status);
}

QString CloudServer::bearer(const QHttpServerRequest &request)
{
    const QString value = QString::fromUtf8(request.value("Authorization"));
    if (!value.startsWith(QLatin1String("Bearer ")))
        return {};
    // Skips the seven characters of "Bearer "; the match is case-sensitive.
    return value.mid(7);
}

void CloudServer::sendJson(QWebSocket *socket, const QString &host, const QJsonObject &message)
{
    const QString text = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    log_.wsSent(host, socket->requestUrl().path(), text);
    socket->sendTextMessage(text);
}
