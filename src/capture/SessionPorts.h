#pragma once
// What the capture session needs of the rest of the program, in six parts. The application builds the
// live ones (SessionWiring); tests build fakes, so every path of a capture can be driven in memory.
#include "capture/CloudPort.h"
#include "capture/DeliveryPort.h"
#include "capture/FigurePort.h"
#include "capture/GatePort.h"
#include "capture/HistoryPort.h"
#include "capture/RecorderPort.h"

#include <memory>

struct SessionPorts {
    std::shared_ptr<FigurePort> figure;
    std::shared_ptr<DeliveryPort> delivery;
    std::shared_ptr<CloudPort> cloud;
    std::shared_ptr<RecorderPort> recorder;
    std::shared_ptr<GatePort> gates;
    std::shared_ptr<HistoryPort> history;
};
