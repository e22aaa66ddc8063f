#pragma once
#include "capture/SessionPorts.h"

// The capture session's delivery seams, wired to the real paste machinery: destination snapshot,
// capture context, focused text, modifier state, pastes, clipboard fallback, learned fixes and the
// edit watch.
namespace DeliveryWiring {
void wire(SessionPorts& ports);
}
