#include "app/LiveRecorder.h"

#include "platform/Readiness.h"
#include "speech/LiveSpeech.h"
#include "speech/Recorder.h"

// The sound server is followed from launch, so that the first capture knows its microphone.
LiveRecorder::LiveRecorder(std::shared_ptr<Recorder> recorder) : recorder_(std::move(recorder)) { Readiness::microphoneSeen(); }

// The same probe as the setup steps, as last seen: no input device cannot record.
RecorderPort::Mic LiveRecorder::micStatus() { return Readiness::microphoneSeen() ? Mic::authorized : Mic::denied; }

bool LiveRecorder::start(std::function<void(const QString&)> onHeard, std::function<void(float)> onLevel,
                         std::function<void(const QByteArray&)> cloud, std::function<void()> onFailed) {
    auto heard = [onHeard](const QList<LocalSpeech::Piece>& pieces, bool) {
        const QString text = LocalSpeech::display(pieces);
        if (!text.isEmpty()) onHeard(text);
    };
    return recorder_->start(true, heard, std::move(onLevel), QString(), std::move(cloud), std::move(onFailed));
}

std::optional<CaptureTake> LiveRecorder::stop() {
    auto take = recorder_->stop();
    if (!take) return std::nullopt;
    // The text comes from the cloud; the preview recogniser has done its job.
    if (take->live) take->live->cancel();
    return CaptureTake{take->url, take->seconds, take->device, take->level};
}

void LiveRecorder::discard() { recorder_->discard(); }
QDateTime LiveRecorder::startedAt() { return recorder_->startedAt(); }
