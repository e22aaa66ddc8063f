#pragma once
#include "capture/SessionPorts.h"
#include "speech/Recorder.h"

#include <memory>

// The capture session's microphone, served by the one recorder the application keeps: the preview
// line is the display text of what the live recogniser heard (nothing while it is empty), and the
// live recogniser ends with the recording, its text never being a result.
namespace RecorderPorts {
void wire(SessionPorts& ports, std::shared_ptr<Recorder> recorder);
}
