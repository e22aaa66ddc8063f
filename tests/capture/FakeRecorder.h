#pragma once
// A microphone that records a fixed take when it is on.
#include "capture/RecorderPort.h"

struct FakeRecorder : RecorderPort {
    bool micOn = true;
    // The microphone came up; a recording whose microphone never did gives no take.
    bool up = true;
    QString folder;  // where the take's file is said to be
    std::function<void()> failed;  // the start's failure report, kept for the test to make
    int discarded = 0;

    Mic micStatus() override { return micOn ? Mic::authorized : Mic::denied; }
    void requestMic() override {}
    bool start(std::function<void(const QString&)>, std::function<void(float)>, std::function<void(const QByteArray&)>,
               std::function<void()> onFailed) override {
        failed = std::move(onFailed);
        return micOn;
    }
    std::optional<CaptureTake> stop() override {
        if (!up) return std::nullopt;
        return CaptureTake{folder + "/take.wav", 2.34, "Mic", "-20dB"};
    }
    void discard() override { ++discarded; }
    QDateTime startedAt() override { return QDateTime::currentDateTime(); }
};
