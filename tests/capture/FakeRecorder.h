#pragma once
// A microphone that records a fixed take when it is on.
#include "capture/RecorderPort.h"

struct FakeRecorder : RecorderPort {
    bool micOn = true;
    QString folder;  // where the take's file is said to be

    Mic micStatus() override { return micOn ? Mic::authorized : Mic::denied; }
    void requestMic() override {}
    bool start(std::function<void(const QString&)>, std::function<void(float)>, std::function<void(const QByteArray&)>) override {
        return micOn;
    }
    std::optional<CaptureTake> stop() override { return CaptureTake{folder + "/take.wav", 2.34, "Mic", "-20dB"}; }
    void discard() override {}
    QDateTime startedAt() override { return QDateTime::currentDateTime(); }
};
