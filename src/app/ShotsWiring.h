#pragma once
#include "shots/WatcherPorts.h"

// The screenshot watcher's ports, wired to the real paste machinery and the account.
namespace ShotsWiring {
WatcherPorts watcher();
}
