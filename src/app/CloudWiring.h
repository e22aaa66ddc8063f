#pragma once
// The capture session's cloud ports in the running application: network state, warm-up, the
// account's token and the streaming path.
struct SessionPorts;

namespace CloudWiring {
void wire(SessionPorts& ports);
}
