#pragma once
// The microphone of a capture.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// A finished recording.
struct CaptureTake {
    QString url;  // the audio file
    double seconds = 0;
    QString device;
    QString level;
};

class RecorderPort {
public:
    virtual ~RecorderPort() = default;

    enum class Mic { authorized, denied, undetermined };
    virtual Mic micStatus() = 0;
    virtual void requestMic() = 0;
    // False when recording could not start; `cloud` gets the audio as it comes. The microphone may
    // still fail to come up after a true: `onFailed` then hears it on the GUI thread (perhaps after
    // `stop`), and the recording stays empty.
    virtual bool start(std::function<void(const QString&)> onHeard, std::function<void(float)> onLevel,
                       std::function<void(const QByteArray&)> cloud, std::function<void()> onFailed) = 0;
    // The take; none when no recording ran or its microphone never came up.
    virtual std::optional<CaptureTake> stop() = 0;
    virtual void discard() = 0;
    virtual QDateTime startedAt() = 0;
};
