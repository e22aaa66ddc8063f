// The launch event: POST /v1/analytics/event on the web host answers 204 (the request log keeps the
// body and headers). Scenarios analytics-302 (to another origin) and analytics-500 script failures.

#include "CloudServer.h"
#include "RouteRegistry.h"

#include <QHttpServerResponse>

namespace {

void event(CloudServer &server, QHttpServerResponder &responder)
{
    using Status = QHttpServerResponder::StatusCode;
    switch (server.scenario()) {
    case Scenario::Analytics302:
        responder.write(QByteArray(), {{"Location", "https://elsewhere.invalid/v1/analytics/event"}},
                        Status::Found);
        return;
    case Scenario::Analytics500:
        CloudServer::replyJson(responder, {{"error", "scripted failure"}}, Status::InternalServerError);
        return;
    default:
        responder.write(Status::NoContent);
    }
}

void installAnalyticsRoutes(CloudServer &server)
{
    server.web().route(QHttpServerRequest::Method::Post, QStringLiteral("/v1/analytics/event"),
                       [&server](const QHttpServerRequest &, QHttpServerResponder &r) { event(server, r); });
}

const RouteRegistration registration("analytics", &installAnalyticsRoutes);

} // namespace
