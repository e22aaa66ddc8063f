#pragma once
// Self-registration of route groups: each group lives in its own file and registers itself with one
// line at file scope, e.g.
//     static const RouteRegistration registration("auth", &installAuthRoutes);
// where installAuthRoutes(CloudServer &) adds its routes to server.web() / server.api().

class CloudServer;

using RouteInstaller = void (*)(CloudServer &);

struct RouteRegistration {
    RouteRegistration(const char *name, RouteInstaller install);
};

namespace RouteRegistry {
// Installs every registered group, in name order so that runs are reproducible.
void installAll(CloudServer &server);
}
