#pragma once
// Append-only JSON-lines log of everything the stand-in receives, for tests to inspect.
// One object per line; written from the service's single thread, flushed per line.

#include <QFile>
#include <QJsonObject>
#include <QMutex>
#include <QString>

class QHttpServerRequest;
class QWebSocket;

class RequestLog {
public:
    // An empty path disables logging.
    bool open(const QString &path);

    // "kind":"http": method, host role, path, query, headers (Authorization included), body summary.
    void http(const QString &host, const QHttpServerRequest &request);
    // "kind":"ws_open": host role, path, headers of the upgrade request.
    void wsOpen(const QString &host, const QWebSocket &socket);
    // "kind":"ws_text": the frame's JSON (or a summary when it is not JSON).
    void wsText(const QString &host, const QString &path, const QString &text);
    // "kind":"ws_binary": the frame's size in bytes.
    void wsBinary(const QString &host, const QString &path, qsizetype bytes);
    // "kind":"ws_sent": a text frame the stand-in sent.
    void wsSent(const QString &host, const QString &path, const QString &text);
    void wsClosed(const QString &host, const QString &path, int code);
    void note(const QString &what, const QJsonObject &detail = {});

    // Summary used for bodies and non-JSON frames: JSON objects as they are (large strings cut),
    // anything else as its size and a short prefix.
    static QJsonValue summarise(const QByteArray &body);

private:
    void write(QJsonObject line);
    QFile file_;
    QMutex mutex_;
};
