#pragma once
#include "capture/RecorderPort.h"

#include <memory>

class Recorder;

// The capture's microphone in the running application: the shared recorder and its live preview.
class LiveRecorder : public RecorderPort {
public:
    explicit LiveRecorder(std::shared_ptr<Recorder> recorder);
    Mic micStatus() override;
    void requestMic() override {}
    bool start(std::function<void(const QString&)> onHeard, std::function<void(float)> onLevel,
               std::function<void(const QByteArray&)> cloud, std::function<void()> onFailed) override;
    std::optional<CaptureTake> stop() override;
    void discard() override;
    QDateTime startedAt() override;

private:
    std::shared_ptr<Recorder> recorder_;
};
