#pragma once
#include "capture/SessionPorts.h"

#include <memory>

class HoldKey;
class Recorder;

// The capture session's collaborators in the running application. The key belongs to the caller and
// must outlive the ports.
namespace SessionWiring {
std::shared_ptr<SessionPorts> live(HoldKey& key, std::shared_ptr<Recorder> recorder);
// The folder capture figures are saved in: DUZIVO_SHOTS_DIR, else Pictures/截图 when it exists,
// else Pictures/ and the localised name.
QString shotsFolder();
}
