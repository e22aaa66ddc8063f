// Health probe on both hosts, and the test control endpoint that switches the scenario.

#include "CloudServer.h"
#include "RequestLog.h"
#include "RouteRegistry.h"

#include <QJsonDocument>

namespace {

// The scenario is read anew for each probe, so a switch made through setScenario shows in the next
// answer. Scenarios that do not concern health fall to the default branch and report a healthy
// service.
void health(CloudServer &server, QHttpServerResponder &responder)
{
    using Status = QHttpServerResponder::StatusCode;
    switch (server.scenario()) {
    case Scenario::Health500:
        CloudServer::replyJson(responder, {{"ok", false}, {"error", "scripted failure"}}, Status::InternalServerError);
        return;
    // No status is passed here, unlike the case above, so the probe succeeds at the HTTP level and
    // only the body's "ok" tells of the failure.
    case Scenario::HealthNotOk:
        CloudServer::replyJson(responder, {{"ok", false}});
        return;
    default:
        if (server.isolated())
            CloudServer::replyJson(responder, {{"ok", true}, {"test_mode", true}, {"real_charge", false},
                                               {"real_models", true}, {"production_enabled", false}});
        else
            CloudServer::replyJson(responder, {{"ok", true}});
    }
}

void setScenario(CloudServer &server, const QHttpServerRequest &request, QHttpServerResponder &responder)
{
    // A body that is not a JSON object, or has no string under "name", gives an empty name. No
    // scenario has that name, so it ends in the 400 reply, with the current scenario unchanged.
    const QString name = QJsonDocument::fromJson(request.body()).object().value("name").toString();
    Scenario scenario{};
    if (!Scenarios::parse(name, scenario)) {
        CloudServer::replyJson(responder, {{"error", "unknown scenario"}, {"known", Scenarios::names().join(',')}},
                               QHttpServerResponder::StatusCode::BadRequest);
        return;
    }
    server.setScenario(scenario);
    server.log().note("scenario", {{"name", name}});
    CloudServer::replyJson(responder, {{"ok", true}, {"scenario", name}});
}

void installHealthRoutes(CloudServer &server)
{
    // Both hosts share the one server object, so a scenario set through either applies to both.
    // The handlers hold it by reference, and it must outlive them.
    for (HostServer *host : {&server.web(), &server.api()}) {
        for (const char *path : {"/v1/health", "/health"})
            host->route(QHttpServerRequest::Method::Get, QString::fromLatin1(path),
                        [&server](const QHttpServerRequest &, QHttpServerResponder &r) { health(server, r); });
        host->route(QHttpServerRequest::Method::Post, QStringLiteral("/_control/scenario"),
                    [&server](const QHttpServerRequest &req, QHttpServerResponder &r) { setScenario(server, req, r); });
    }
}

// Constructing this object during static initialisation is what enters the group in the registry;
// without it RouteRegistry::installAll would not add these routes.
const RouteRegistration registration("health", &installHealthRoutes);

} // namespace
