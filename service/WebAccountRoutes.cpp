// Synthetic web accounts for the account check: registration with an e-mail code that the reply
// carries (test domains only), password login, and login tickets finished into the "dovrin" callback.

#include "Accounts.h"
#include "CloudServer.h"
#include "RouteRegistry.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace {

using Status = QHttpServerResponder::StatusCode;

// The same word fills both fields, and the status is 400 unless the caller passes another.
void refuse(QHttpServerResponder &responder, const char *reason, Status status = Status::BadRequest)
{
    CloudServer::replyJson(responder, {{"reason", reason}, {"error", reason}}, status);
}

QJsonObject bodyOf(const QHttpServerRequest &request)
{
    // A body that is not a JSON object becomes an empty one. The handlers then read empty strings
    // and leave the refusal to their usual checks.
    return QJsonDocument::fromJson(request.body()).object();
}

// A ticket for the sign-in session in `body` (device, state and S256 challenge), or a refusal.
void ticketFor(const QJsonObject &body, QHttpServerResponder &responder)
{
    // An S256 challenge is a 32-byte SHA-256 digest in base64url without padding, which is always
    // 43 characters.
    static const QRegularExpression s256(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    const QString device = body.value("device_id").toString(), state = body.value("state").toString(),
                  challenge = body.value("code_challenge").toString();
    // All three values are needed, because the ticket is issued for exactly this device, state and
    // challenge.
    if (device.isEmpty() || state.isEmpty() || !s256.match(challenge).hasMatch())
        return refuse(responder, "bad_request");
    CloudServer::replyJson(responder, {{"ticket", Accounts::shared().issueTicket(device, state, challenge)}});
}

void registerAccount(const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    const QJsonObject body = bodyOf(request);
    const QString email = body.value("email").toString();
    // The domain is tested before the account store is touched, so no other address is registered
    // or gets a code in a reply.
    if (!Accounts::isTestAddress(email))
        return refuse(responder, "test_domain_only", Status::Forbidden);
    const QString code = Accounts::shared().registerAccount(email, body.value("password").toString());
    // An empty code is how the store reports that it did not register the account, which is
    // answered with 409.
    if (code.isEmpty())
        return refuse(responder, "not_registered", Status::Conflict);
    CloudServer::replyJson(responder, {{"ok", true}, {"test_code", code}});
}

void verify(const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    const QJsonObject body = bodyOf(request);
    // The code is checked before the sign-in fields. A correct code with a malformed challenge
    // therefore ends in "bad_request" from ticketFor() and not in "bad_code".
    if (!Accounts::shared().verify(body.value("email").toString(), body.value("code").toString()))
        return refuse(responder, "bad_code");
    ticketFor(body, responder);
}

void passwordLogin(const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    const QJsonObject body = bodyOf(request);
    // Whatever makes the match fail, the client sees the same 401 and reason.
    if (!Accounts::shared().passwordMatches(body.value("email").toString(), body.value("password").toString()))
        return refuse(responder, "bad_credentials", Status::Unauthorized);
    ticketFor(body, responder);
}

void finish(const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    const auto callback = Accounts::shared().finish(bodyOf(request).value("ticket").toString());
    // The result is tested before it is dereferenced. On success the address goes out as a JSON
    // field, not as an HTTP redirect, so the caller has to open it.
    if (!callback)
        return refuse(responder, "bad_ticket");
    CloudServer::replyJson(responder, {{"redirect", QString::fromLatin1(Accounts::callbackAddress(*callback))}});
}

void installWebAccountRoutes(CloudServer &server)
{
    // A new account goes through register and verify, an existing one through password_login. Both
    // paths receive a ticket, which finish then exchanges for the callback address.
    HostServer &web = server.web();
    web.route(QHttpServerRequest::Method::Post, QStringLiteral("/v1/register"), &registerAccount);
    web.route(QHttpServerRequest::Method::Post, QStringLiteral("/v1/web/register/verify"), &verify);
    web.route(QHttpServerRequest::Method::Post, QStringLiteral("/v1/web/password_login"), &passwordLogin);
    web.route(QHttpServerRequest::Method::Post, QStringLiteral("/v1/web/finish"), &finish);
}

const RouteRegistration registration("web-accounts", &installWebAccountRoutes);

} // namespace
