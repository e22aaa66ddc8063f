// Durable operations on the web host: the recording socket, and status, claim, ack and cancel of an
// operation under /v1/credits/operations/<id>. A test can make a finished operation directly with
// POST /_control/credits/seed.

#include "Accounts.h"
#include "CloudServer.h"
#include "CreditOperations.h"
#include "CreditSession.h"
#include "RequestLog.h"
#include "RouteRegistry.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <QUuid>
#include <QWebSocket>

namespace {

using Status = QHttpServerResponder::StatusCode;
const QString kPrefix = QStringLiteral("/v1/credits/operations/");

// Gives each refusal on these routes one shape: ok false plus a reason word.
void refuse(QHttpServerResponder &responder, const char *reason, Status status)
{
    CloudServer::replyJson(responder, {{"ok", false}, {"reason", reason}}, status);
}

// The operation a request names, when its token may see it; answers the refusal otherwise.
CreditOperations::Operation *operationOf(const QString &id, const QHttpServerRequest &request,
                                         QHttpServerResponder &responder)
{
    // The token is checked first, so a request that is not signed in learns nothing about the id.
    const QString token = CloudServer::bearer(request);
    if (!Accounts::shared().validToken(token)) {
        refuse(responder, "unauthorized", Status::Unauthorized);
        return nullptr;
    }
    // A malformed id is never looked up and ends in the same 404 as an unknown one.
    CreditOperations::Operation *op = QUuid(id).isNull() ? nullptr : CreditOperations::shared().find(id);
    // An operation with an empty token, as seeding can make, is open to any valid token. Otherwise
    // a foreign token gets the same answer as an unknown id, which does not reveal that the
    // operation exists.
    if (!op || (!op->token.isEmpty() && op->token != token)) {
        refuse(responder, "unknown_operation", Status::NotFound);
        return nullptr;
    }
    return op;
}

void claim(CloudServer &server, CreditOperations::Operation &op, const QJsonObject &body, QHttpServerResponder &responder)
{
    // The test for an empty delivery id matters: without it, an operation with no result and a
    // body with no "delivery_id" would compare as equal.
    if (op.deliveryId.isEmpty() || body.value("delivery_id").toString().toLower() != op.deliveryId.toLower())
        return refuse(responder, "unknown_delivery", Status::Conflict);
    // Only "ready" moves forward. A repeated claim, even after the ack, keeps the state and hands
    // out the same result.
    if (op.deliveryState == QLatin1String("ready"))
        op.deliveryState = QStringLiteral("claimed");
    CreditOperations::shared().save();
    if (server.scenario() == Scenario::LostClaimReply && !op.claimDropped) {
        // Saved before the connection is cut, so the reply is lost once per operation and the next
        // claim is answered, even after a restart with a state folder.
        op.claimDropped = true;
        CreditOperations::shared().save();
        // The claim counts; the answer never arrives.
        server.log().note("credit_claim_reply_dropped", {{"operation_id", op.id}});
        responder.socket()->abort();
        return;
    }
    CloudServer::replyJson(responder, CreditOperations::claimBody(op));
}

void ack(CloudServer &server, CreditOperations::Operation &op, const QJsonObject &body, QHttpServerResponder &responder)
{
    if (op.deliveryId.isEmpty() || body.value("delivery_id").toString().toLower() != op.deliveryId.toLower())
        return refuse(responder, "unknown_delivery", Status::Conflict);
    // Fails once per operation and leaves the delivery state alone; the repeated ack goes through.
    if (server.scenario() == Scenario::AckFails && !op.ackRefused) {
        op.ackRefused = true;
        CreditOperations::shared().save();
        return refuse(responder, "scripted_failure", Status::InternalServerError);
    }
    op.deliveryState = QStringLiteral("acked");
    CreditOperations::shared().save();
    CloudServer::replyJson(responder, {{"ok", true}});
}

void operation(CloudServer &server, const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    // What follows the prefix is split into steps: "<id>" gives one and asks for the status,
    // "<id>/claim" gives two. value() returns an empty string for a step that is not there.
    const QStringList steps = request.url().path().mid(kPrefix.size()).split('/');
    CreditOperations::Operation *op = operationOf(steps.value(0), request, responder);
    if (!op)
        return;
    // A body that is not a JSON object becomes an empty one, which claim and ack answer with
    // "unknown_delivery".
    const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
    const QString action = steps.value(1);
    const bool post = request.method() == QHttpServerRequest::Method::Post;
    if (steps.size() == 1 && !post)
        return CloudServer::replyJson(responder, CreditOperations::status(*op));
    // Actions need POST and exactly two steps, so a GET on "<id>/claim" and a POST on the bare id
    // are both 404.
    if (steps.size() != 2 || !post)
        return refuse(responder, "not_found", Status::NotFound);
    if (action == QLatin1String("claim"))
        return claim(server, *op, body, responder);
    if (action == QLatin1String("ack"))
        return ack(server, *op, body, responder);
    if (action == QLatin1String("cancel")) {
        // Only an unfinished operation turns "failed". Cancelling a finished one changes nothing
        // and still answers ok, so a client can repeat it.
        if (op->state == QLatin1String("held") || op->state == QLatin1String("awaiting_resolution"))
            CreditOperations::shared().setState(*op, QStringLiteral("failed"));
        return CloudServer::replyJson(responder, {{"ok", true}});
    }
    refuse(responder, "not_found", Status::NotFound);
}

// A finished operation made directly: {text, raw, output_lang, audio_samples}, optionally "token"
// (the bearer token that may claim it; any signed-in token when absent).
void seed(const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
    // A fresh random id has no earlier owner, so begin creates the operation instead of refusing
    // it.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    CreditOperations::Operation *op = CreditOperations::shared().begin(id, body.value("token").toString());
    QJsonObject result{{"raw", body.value("raw").toString()},
                       {"text", body.value("text").toString()},
                       {"audio_samples", body.value("audio_samples").toInteger(0)},
                       {"stop_reason", "user_end"},
                       {"output_status", "completed"},
                       {"usable", true}};
    if (body.value("output_lang").isString())
        result.insert("output_lang", body.value("output_lang").toString());
    // Must run before the reply is built, since succeed creates the delivery id that the reply
    // names.
    CreditOperations::shared().succeed(*op, result);
    CloudServer::replyJson(responder, {{"ok", true}, {"operation_id", op->id}, {"delivery_id", op->deliveryId}});
}

void installCreditRoutes(CloudServer &server)
{
    HostServer &web = server.web();
    // Nothing here keeps the session: it takes the socket as its child and deletes itself when its
    // work is over.
    web.socket(QStringLiteral("/api/dovrin/stream"), [&server](QWebSocket *socket) { new CreditSession(server, socket); });
    // One wildcard route serves the status and all three actions; operation tells them apart.
    web.route(QHttpServerRequest::Method::Get | QHttpServerRequest::Method::Post, kPrefix + "*",
              [&server](const QHttpServerRequest &req, QHttpServerResponder &r) { operation(server, req, r); });
    web.route(QHttpServerRequest::Method::Post, QStringLiteral("/_control/credits/seed"), &seed);
    // Works on the operations as they are loaded at this moment, so persistIn has to run before
    // the routes are installed.
    CreditSession::resumeUnfinished(server);
}

const RouteRegistration registration("credits", &installCreditRoutes);

} // namespace
