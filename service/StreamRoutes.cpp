// The streaming speech session on the API host.

#include "CloudServer.h"
#include "RouteRegistry.h"
#include "StreamSession.h"

#include <QWebSocket>

namespace {

void installStreamRoutes(CloudServer &server)
{
    server.api().socket(QStringLiteral("/api/dovrin/stream"),
                        [&server](QWebSocket *socket) { new StreamSession(server, socket); });
}

const RouteRegistration registration("stream", &installStreamRoutes);

} // namespace
