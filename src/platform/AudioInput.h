#pragma once
#include <QString>
#include <functional>
#include <memory>

// The microphone: blocks of interleaved float samples (-1..1) at the input's own rate and channel
// count, delivered in order on the input's own thread.
class AudioInput {
public:
    struct Format {
        int rate = 0;
        int channels = 0;
        bool usable() const { return rate > 0 && channels > 0; }
    };
    using OnBlock = std::function<void(const float* interleaved, qsizetype frames)>;

    using OnFailed = std::function<void()>;

    virtual ~AudioInput() = default;
    // The format blocks will arrive in; not usable when there is no input.
    virtual Format format() const = 0;
    // The name of the input device; empty when the system has no default input.
    virtual QString deviceName() const = 0;
    // Starts delivering blocks of about `framesPerBlock` frames. False when it cannot start. An input
    // behind a server starts in the background and returns at once; when the server does not let it
    // start after all, it calls the `setOnFailed` function (once, on its own thread) and delivers nothing.
    virtual bool start(OnBlock onBlock, int framesPerBlock) = 0;
    // Started and delivering (or about to): false while one that starts in the background still waits.
    virtual bool live() const { return true; }
    // When this returns, no block is being delivered and none will be.
    virtual void stop() = 0;
    // Set before `start`.
    void setOnFailed(OnFailed onFailed) { onFailed_ = onFailed ? std::move(onFailed) : OnFailed([] {}); }

    // The default input device, or the WAV file named by VORNTIDE_AUDIO_WAV (tests and demos; played
    // in real time, then silence; VORNTIDE_AUDIO_WAV_PACE=fast delivers it as fast as it can).
    static std::unique_ptr<AudioInput> makeDefault();

protected:
    OnFailed onFailed_ = [] {};
};
