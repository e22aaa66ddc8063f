/*
 * Records what passes through the hosts as compact JSON objects, one per line, appended to a file.
 * Each event method builds an object marked with its kind, shortens bodies and text frames through
 * summarise, and ends in write. There the line gets its time and goes out under the mutex, or is
 * dropped if open has not opened a file.
 */
#include "RequestLog.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QNetworkRequest>
#include <QWebSocket>

namespace {

// Counted in UTF-16 units for each string, not for the whole body, so a body of many short strings
// is logged in full.
constexpr qsizetype kMaxString = 2000;

// Calls itself for the members of objects and arrays, so the length limit reaches nested strings
// too. A string of 2500 units becomes its first 2000 plus the ellipsis; one of exactly 2000 stays
// whole.
QJsonValue trimmed(const QJsonValue &value)
{
    if (value.isString() && value.toString().size() > kMaxString)
        return value.toString().left(kMaxString) + QStringLiteral("…");
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        // Passwords are never written down, not even the synthetic ones.
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), it.key() == QLatin1String("password") ? QJsonValue("<hidden>") : trimmed(it.value()));
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(trimmed(v));
        return out;
    }
    return value;
}

// Names are lower-cased so that a reader of the log finds a header whatever case the client used.
// If a header is repeated, the last value replaces the earlier ones.
QJsonObject headerObject(const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QJsonObject out;
    for (const auto &[name, value] : headers)
        out.insert(QString::fromLatin1(name).toLower(), QString::fromUtf8(value));
    return out;
}

} // namespace

bool RequestLog::open(const QString &path)
{
    // Reports success with the file left closed; write then discards every line, so callers need
    // no check of their own.
    if (path.isEmpty())
        return true;
    file_.setFileName(path);
    // Append keeps the lines of earlier runs when the same path is used again.
    return file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

QJsonValue RequestLog::summarise(const QByteArray &body)
{
    // An empty body is logged as JSON null, which keeps it apart from a body that could not be
    // read as an object.
    if (body.isEmpty())
        return QJsonValue();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // Only an object at the top level is kept as JSON. A valid array such as [1,2] is summarised
    // as 5 bytes with its text as the prefix.
    if (error.error == QJsonParseError::NoError && doc.isObject())
        return trimmed(doc.object());
    // The cut is at 80 bytes, not characters, so a multi-byte character split there decodes to a
    // replacement character.
    return QJsonObject{{"bytes", body.size()}, {"prefix", QString::fromUtf8(body.left(80))}};
}

void RequestLog::http(const QString &host, const QHttpServerRequest &request)
{
    QString method;
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: method = "GET"; break;
    case QHttpServerRequest::Method::Post: method = "POST"; break;
    case QHttpServerRequest::Method::Put: method = "PUT"; break;
    case QHttpServerRequest::Method::Delete: method = "DELETE"; break;
    case QHttpServerRequest::Method::Head: method = "HEAD"; break;
    case QHttpServerRequest::Method::Options: method = "OPTIONS"; break;
    case QHttpServerRequest::Method::Patch: method = "PATCH"; break;
    default: method = "OTHER"; break;
    }
    write({{"kind", "http"}, {"host", host}, {"method", method},
           {"path", request.url().path()}, {"query", request.url().query()},
           {"headers", headerObject(request.headers())}, {"body", summarise(request.body())}});
}

void RequestLog::wsOpen(const QString &host, const QWebSocket &socket)
{
    const QNetworkRequest req = socket.request();
    // Gathered into the list shape that HTTP requests provide, so headerObject serves both.
    QList<QPair<QByteArray, QByteArray>> headers;
    for (const QByteArray &name : req.rawHeaderList())
        headers.append({name, req.rawHeader(name)});
    write({{"kind", "ws_open"}, {"host", host}, {"path", socket.requestUrl().path()},
           {"query", socket.requestUrl().query()}, {"headers", headerObject(headers)}});
}

void RequestLog::wsText(const QString &host, const QString &path, const QString &text)
{
    // Converting to UTF-8 lets frames share the summary used for bodies; the size of a non-JSON
    // frame is therefore in UTF-8 bytes, not in characters.
    write({{"kind", "ws_text"}, {"host", host}, {"path", path}, {"frame", summarise(text.toUtf8())}});
}

void RequestLog::wsBinary(const QString &host, const QString &path, qsizetype bytes)
{
    write({{"kind", "ws_binary"}, {"host", host}, {"path", path}, {"bytes", bytes}});
}

void RequestLog::wsSent(const QString &host, const QString &path, const QString &text)
{
    write({{"kind", "ws_sent"}, {"host", host}, {"path", path}, {"frame", summarise(text.toUtf8())}});
}

void RequestLog::wsClosed(const QString &host, const QString &path, int code)
{
    write({{"kind", "ws_closed"}, {"host", host}, {"path", path}, {"code", code}});
}

void RequestLog::note(const QString &what, const QJsonObject &detail)
{
    // The detail is copied first and the two fixed keys are set after it, so a "kind" or "what"
    // inside the detail is overwritten.
    QJsonObject line = detail;
    line.insert("kind", "note");
    line.insert("what", what);
    write(line);
}

void RequestLog::write(QJsonObject line)
{
    // Held until the flush, so the object and its newline cannot be split by a line from another
    // thread.
    QMutexLocker lock(&mutex_);
    if (!file_.isOpen())
        return;
    line.insert("at_ms", QDateTime::currentMSecsSinceEpoch());
    // Compact form contains no line breaks, which the one-object-per-line format depends on.
    file_.write(QJsonDocument(line).toJson(QJsonDocument::Compact));
    file_.write("\n");
    // Hands the line to the system at once, so a test can read it while the service is still
    // running.
    file_.flush();
}
