#pragma once
#include "capture/SessionPorts.h"

#include <memory>

// The capture session's collaborators in the running application.
namespace SessionWiring {
std::shared_ptr<SessionPorts> live();
}
