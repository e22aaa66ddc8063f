#include "RouteRegistry.h"

#include <map>
#include <string>

namespace {
// Function-local so that registrations from other files' static initialisers find it constructed.
std::multimap<std::string, RouteInstaller> &groups()
{
    static std::multimap<std::string, RouteInstaller> table;
    return table;
}
}

RouteRegistration::RouteRegistration(const char *name, RouteInstaller install)
{
    groups().emplace(name, install);
}

void RouteRegistry::installAll(CloudServer &server)
{
    for (const auto &[name, install] : groups())
        install(server);
}
