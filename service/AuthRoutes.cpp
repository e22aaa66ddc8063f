// Sign-in on the web host: the login page (a local test account, no password) that sends the browser
// back to the application's "dovrin" scheme, the one-time code exchange and the profile.

#include "Accounts.h"
#include "CloudServer.h"
#include "RequestLog.h"
#include "RouteRegistry.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

using Status = QHttpServerResponder::StatusCode;

QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The title is escaped here but `body` goes in as HTML, so callers must escape what they put in
// it. Both are filled by one arg call, so a %2 inside the title is not taken for a placeholder.
void page(QHttpServerResponder &responder, Status status, const QString &title, const QString &body,
          const QByteArray &location = {})
{
    const QString html = QStringLiteral("<!doctype html><meta charset=utf-8><title>%1</title><h1>%1</h1><p>%2</p>")
                             .arg(htmlEscaped(title), body);
    // Content-Length counts bytes, so it is taken from the UTF-8 form and not from the QString.
    const QByteArray bytes = html.toUtf8();
    responder.writeStatusLine(status);
    responder.writeHeaders({{"Content-Type", "text/html; charset=utf-8"},
                            {"Cache-Control", "no-store"},
                            {"Content-Length", QByteArray::number(bytes.size())}});
    // Has to come before the body, which ends the header section.
    if (!location.isEmpty())
        responder.writeHeader("Location", location);
    responder.writeBody(bytes);
}

// Checks the query, issues a code bound to device and challenge, and answers with a redirect to
// the application. `state` is not stored, just echoed into the callback address for the caller to
// compare.
void login(const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    const QUrlQuery query(request.url());
    // Values are decoded here and encoded again by callbackAddress, so `state` comes back as it
    // was sent.
    const auto item = [&](const char *key) { return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded); };
    const QString device = item("device_id"), state = item("state"), challenge = item("code_challenge");
    // 43 characters is the length of an unpadded base64url SHA-256 digest; a challenge of another
    // shape could never equal the one computed at the exchange.
    static const QRegularExpression s256(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    if (device.isEmpty() || state.isEmpty() || !s256.match(challenge).hasMatch()) {
        page(responder, Status::BadRequest, QStringLiteral("Sign-in request incomplete"),
             QStringLiteral("device_id, state and an S256 code_challenge are required."));
        return;
    }
    const QByteArray location = Accounts::callbackAddress({Accounts::shared().issueCode(device, challenge), state});
    // The link repeats the Location target for a browser that does not follow the redirect.
    // Escaping turns the & between code and state into &amp;, as an HTML attribute needs.
    page(responder, Status::Found, QStringLiteral("Signed in as tester@vorntide.test"),
         QStringLiteral("<a href=\"%1\">Return to Vorn Tide</a>").arg(htmlEscaped(QString::fromLatin1(location))),
         location);
}

void exchange(const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    // Malformed JSON, a missing field or a value that is not a string ends up as an empty string,
    // so the checks below cover them all.
    const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
    const QString code = body.value("code").toString(), device = body.value("device_id").toString(),
                  verifier = body.value("code_verifier").toString();
    // The verifier is not checked here: an empty one goes on to Accounts, which uses the code up
    // and answers bad_verifier. A request stopped at this point leaves the code usable.
    if (code.isEmpty() || device.isEmpty()) {
        CloudServer::replyJson(responder, {{"reason", "bad_request"}, {"error", "code and device_id are required"}},
                               Status::BadRequest);
        return;
    }
    const Accounts::Exchange result = Accounts::shared().exchange(code, device, verifier);
    // An empty token is the failure signal, and `reason` is filled in that case.
    if (result.token.isEmpty()) {
        CloudServer::replyJson(responder, {{"reason", result.reason}, {"error", "sign-in code refused: " + result.reason}},
                               Status::BadRequest);
        return;
    }
    CloudServer::replyJson(responder, {{"token", result.token}});
}

void me(CloudServer &server, const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    // A token that was never issued gets the same answer as a revoked one, with the reason of the
    // latest revocation, or "unauthorized" before the first.
    if (!Accounts::shared().validToken(CloudServer::bearer(request))) {
        CloudServer::replyJson(responder, {{"reason", Accounts::shared().revokedReason()}, {"error", "sign in again"}},
                               Status::Unauthorized);
        return;
    }
    // Durable delivery is offered in every scenario but StreamingOnly.
    CloudServer::replyJson(responder, Accounts::shared().profile(server.scenario() != Scenario::StreamingOnly));
}

// Test control: revoke every token, so that the next profile request answers 401.
void revoke(CloudServer &server, const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    const QString reason = QJsonDocument::fromJson(request.body()).object().value("reason").toString();
    Accounts::shared().revokeAll(reason);
    // Reads the reason back after revokeAll, so the log shows "unauthorized" when the request
    // named none.
    server.log().note("tokens_revoked", {{"reason", Accounts::shared().revokedReason()}});
    CloudServer::replyJson(responder, {{"ok", true}});
}

// The lambdas hold `server` by reference, so it must outlive the routes; login and exchange need
// no server and are passed directly.
void installAuthRoutes(CloudServer &server)
{
    HostServer &web = server.web();
    web.route(QHttpServerRequest::Method::Get, QStringLiteral("/login"), &login);
    web.route(QHttpServerRequest::Method::Post, QStringLiteral("/v1/auth/exchange"), &exchange);
    web.route(QHttpServerRequest::Method::Get, QStringLiteral("/v1/me"),
              [&server](const QHttpServerRequest &req, QHttpServerResponder &r) { me(server, req, r); });
    web.route(QHttpServerRequest::Method::Post, QStringLiteral("/_control/auth/revoke"),
              [&server](const QHttpServerRequest &req, QHttpServerResponder &r) { revoke(server, req, r); });
}

const RouteRegistration registration("auth", &installAuthRoutes);

} // namespace
