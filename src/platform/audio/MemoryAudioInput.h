#pragma once
#include "platform/AudioInput.h"

#include <vector>

// Scriptable input for tests: a chosen format and device name; blocks are pushed by hand and delivered
// synchronously on the pushing thread, which plays the audio thread.
class MemoryAudioInput : public AudioInput {
public:
    MemoryAudioInput(Format format, QString name, bool startable = true)
        : format_(format), name_(std::move(name)), startable_(startable) {}

    Format format() const override { return format_; }
    QString deviceName() const override { return name_; }
    bool start(OnBlock onBlock, int framesPerBlock) override;
    bool live() const override { return running && up; }
    void stop() override { onBlock_ = nullptr; running = false; }

    // Delivers one block when running; false when stopped.
    bool push(const std::vector<float>& interleaved);
    // An input behind a server that has not answered yet: starts, but is not live until `up` is set;
    // `refuse()` is the server's failure, as the input's thread would report it.
    void refuse() { onFailed_(); }

    bool running = false;
    bool up = true;
    int requestedFrames = 0;

private:
    Format format_;
    QString name_;
    bool startable_;
    OnBlock onBlock_;
};
