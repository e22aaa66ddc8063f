/*
 * Binds the session's recorder ports to one shared Recorder. Each closure holds its own reference,
 * so the recorder lives as long as one of them does.
 */
#include "speech/RecorderPorts.h"

#include "speech/LiveSpeech.h"

namespace RecorderPorts {
void wire(SessionPorts& p, std::shared_ptr<Recorder> recorder) {
    p.recorderStart = [recorder](std::function<void(const QString&)> onHeard, std::function<void(float)> onLevel,
                                 std::function<void(const QByteArray&)> cloud) {
        auto heard = [onHeard](const QList<LocalSpeech::Piece>& pieces, bool) {
            const QString text = LocalSpeech::display(pieces);
            if (!text.isEmpty() && onHeard) onHeard(text);
        };
        return recorder->start(true, heard, std::move(onLevel), {}, std::move(cloud));
    };
    p.recorderStop = [recorder]() -> std::optional<CaptureTake> {
        auto take = recorder->stop();
        if (!take) return std::nullopt;
        // `stop` hands over a recogniser that is still running, and CaptureTake has no field for
        // it, so it is ended here.
        if (take->live) take->live->cancel();
        return CaptureTake{take->url, take->seconds, take->device, take->level};
    };
    p.recorderDiscard = [recorder] { recorder->discard(); };
    p.recorderStartedAt = [recorder] { return recorder->startedAt(); };
}
}
