#pragma once
#include "platform/AudioInput.h"
#include "platform/audio/SoundServer.h"

#include <atomic>
#include <optional>
#include <vector>

typedef struct pa_threaded_mainloop pa_threaded_mainloop;
typedef struct pa_context pa_context;
typedef struct pa_stream pa_stream;
typedef struct pa_time_event pa_time_event;

// The sound server's default input, recorded over a connection of this input's own, on the thread of
// that connection. A new input per recording: one made after the server came back reaches the new
// server, whatever happened to the old one. `start` returns at once; the connection is made on the
// input's thread, and a server that does not answer in time (one that was stopped keeps the socket
// open and says nothing) fails the start there.
class PulseAudioInput : public AudioInput {
public:
    PulseAudioInput();
    ~PulseAudioInput() override;

    Format format() const override;
    QString deviceName() const override;
    bool start(OnBlock onBlock, int framesPerBlock) override;
    bool live() const override { return live_; }
    void stop() override;

private:
    void open();
    void contextChanged();
    void streamChanged();
    void failed();
    void drain();

    std::optional<SoundServer::Input> source_;
    OnBlock onBlock_;
    int framesPerBlock_ = 0;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* limit_ = nullptr;
    bool failed_ = false;
    std::atomic<bool> live_{false};
    std::vector<float> block_;
};
