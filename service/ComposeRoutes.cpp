// The clean-up request and the warm-up on the API host.

#include "CloudServer.h"
#include "RouteRegistry.h"
#include "StreamSession.h"
#include "Tidy.h"

#include <QElapsedTimer>
#include <QJsonDocument>

namespace {

using Status = QHttpServerResponder::StatusCode;

// Answers a rejected or missing token the way the real service does; true when it answered.
bool refused(CloudServer &server, const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    // The scripted revocation comes before the token check, so a request without a token also gets
    // "token_revoked" in this scenario.
    if (server.scenario() == Scenario::Error401) {
        CloudServer::replyJson(responder, {{"error", "the token was revoked"}, {"reason", "token_revoked"}},
                               Status::Unauthorized);
        return true;
    }
    // Only presence counts here: a non-empty bearer token of any value passes.
    if (CloudServer::bearer(request).isEmpty()) {
        CloudServer::replyJson(responder, {{"error", "sign in first"}, {"reason", "missing_token"}}, Status::Unauthorized);
        return true;
    }
    return false;
}

QList<SpokenWord> piecesOf(const QJsonArray &segments)
{
    QList<SpokenWord> out;
    for (const QJsonValue &value : segments) {
        // An entry that is not an object becomes an empty one, so its text is empty and it is
        // dropped below. Missing times read as 0.
        const QJsonObject segment = value.toObject();
        const QString text = segment.value("text").toString().trimmed();
        if (!text.isEmpty())
            out.append({text, segment.value("start").toDouble(), segment.value("end").toDouble()});
    }
    return out;
}

void compose(CloudServer &server, const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    // The refusal has already been written, so nothing more may be sent on this responder.
    if (refused(server, request, responder))
        return;
    QElapsedTimer timer;
    timer.start();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(request.body(), &error);
    // An empty body fails to parse and a top-level array parses but is no object; both end in the
    // 400.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        CloudServer::replyJson(responder, {{"error", "the body is not a JSON object"}, {"reason", "bad_request"}},
                               Status::BadRequest);
        return;
    }
    const QJsonObject body = doc.object();
    const QList<SpokenWord> pieces = piecesOf(body.value("segments").toArray());
    QString text = Tidy::compose(pieces, body.value("marks").toArray());
    // Only "text" turns into whitespace; "raw" still echoes the request, and the string is blank
    // without being empty.
    if (server.scenario() == Scenario::BlankText)
        text = QStringLiteral("  \n ");
    QJsonObject reply{{"raw", body.value("raw").toString()}, {"text", text}, {"degraded", false}};
    // The language fields appear only when the request names one. An unoffered language still gets
    // a 200 with the composed text, marked "unsupported" and not usable.
    if (body.contains("output_lang")) {
        const QString lang = body.value("output_lang").toString();
        const bool offered = StreamSession::offeredLanguages().contains(lang);
        reply.insert("output_lang", lang);
        reply.insert("output_status", offered ? "completed" : "unsupported");
        reply.insert("usable", offered);
    }
    // One reading fills both fields, and it includes parsing the body because the timer started
    // before that.
    const qint64 ms = timer.elapsed();
    reply.insert("ms", ms);
    reply.insert("llm_ms", ms);
    CloudServer::replyJson(responder, reply);
}

void installComposeRoutes(CloudServer &server)
{
    // The handlers hold the server by reference, so it must outlive its routes.
    server.api().route(QHttpServerRequest::Method::Post, QStringLiteral("/api/dovrin/compose"),
                       [&server](const QHttpServerRequest &req, QHttpServerResponder &r) { compose(server, req, r); });
    server.api().route(QHttpServerRequest::Method::Get, QStringLiteral("/api/dovrin/warm"),
                       [&server](const QHttpServerRequest &req, QHttpServerResponder &r) {
                           if (!refused(server, req, r))
                               CloudServer::replyJson(r, {{"ok", true}});
                       });
}

// Passes the installer as a pointer during static initialisation; the server it needs arrives
// later as its argument.
const RouteRegistration registration("compose", &installComposeRoutes);

} // namespace
