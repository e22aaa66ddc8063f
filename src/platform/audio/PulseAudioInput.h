#pragma once
#include "platform/AudioInput.h"
#include "platform/audio/SoundServer.h"

#include <optional>
#include <vector>

typedef struct pa_threaded_mainloop pa_threaded_mainloop;
typedef struct pa_context pa_context;
typedef struct pa_stream pa_stream;

// The sound server's default input, recorded over a connection of this input's own, on the thread of
// that connection. A new input per recording: one made after the server came back reaches the new
// server, whatever happened to the old one.
class PulseAudioInput : public AudioInput {
public:
    PulseAudioInput();
    ~PulseAudioInput() override;

    Format format() const override;
    QString deviceName() const override;
    bool start(OnBlock onBlock, int framesPerBlock) override;
    void stop() override;

private:
    bool open(int framesPerBlock);
    void drain();

    std::optional<SoundServer::Input> source_;
    OnBlock onBlock_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::vector<float> block_;
};
