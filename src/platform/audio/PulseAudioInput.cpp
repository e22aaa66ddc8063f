#include "platform/audio/PulseAudioInput.h"

#include "platform/audio/PulseContext.h"

#include <pulse/pulseaudio.h>

#include <cstring>

namespace {
// A server that does not answer within this is as good as absent for a capture that has begun.
constexpr pa_usec_t answerWithin = 3 * PA_USEC_PER_SEC;
}  // namespace

PulseAudioInput::PulseAudioInput() : source_(SoundServer::defaultInput()) {}

PulseAudioInput::~PulseAudioInput() { stop(); }

AudioInput::Format PulseAudioInput::format() const {
    if (!source_) return {};
    return {source_->rate, source_->channels};
}

QString PulseAudioInput::deviceName() const { return source_ ? source_->description : QString(); }

bool PulseAudioInput::start(OnBlock onBlock, int framesPerBlock) {
    if (loop_ || !format().usable() || framesPerBlock <= 0) return false;
    onBlock_ = std::move(onBlock);
    framesPerBlock_ = framesPerBlock;
    loop_ = pa_threaded_mainloop_new();
    if (!loop_ || pa_threaded_mainloop_start(loop_) != 0) {
        stop();
        SoundServer::recheck();
        return false;
    }
    pa_threaded_mainloop_lock(loop_);
    PulseContext::soon(loop_, [](void* self) { static_cast<PulseAudioInput*>(self)->open(); }, this);
    PulseContext::after(loop_, limit_, answerWithin, [](void* self) { static_cast<PulseAudioInput*>(self)->failed(); }, this);
    pa_threaded_mainloop_unlock(loop_);
    return true;
}

// The steps below run on the loop's thread, each when the server has answered the one before.
void PulseAudioInput::open() {
    pa_threaded_mainloop_set_name(loop_, "dovrin.audio");  // names the calling thread: this one
    context_ = PulseContext::make(loop_);
    if (!context_) return failed();
    pa_context_set_state_callback(context_, [](pa_context*, void* self) { static_cast<PulseAudioInput*>(self)->contextChanged(); }, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) failed();
}

void PulseAudioInput::contextChanged() {
    const pa_context_state_t state = pa_context_get_state(context_);
    if (!PA_CONTEXT_IS_GOOD(state)) return failed();
    if (state != PA_CONTEXT_READY || stream_ || failed_) return;

    const pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32NE, uint32_t(source_->rate), uint8_t(source_->channels)};
    if (!pa_sample_spec_valid(&sampleFormat)) return failed();
    stream_ = pa_stream_new(context_, "capture", &sampleFormat, nullptr);
    if (!stream_) return failed();
    pa_stream_set_state_callback(stream_, [](pa_stream*, void* self) { static_cast<PulseAudioInput*>(self)->streamChanged(); }, this);
    pa_stream_set_read_callback(stream_, [](pa_stream*, size_t, void* self) { static_cast<PulseAudioInput*>(self)->drain(); }, this);
    pa_buffer_attr attr;
    std::memset(&attr, 0xff, sizeof attr);  // the server's choice for all but the block size
    attr.fragsize = uint32_t(pa_frame_size(&sampleFormat) * size_t(framesPerBlock_));
    // Half a second of server buffer rides out a slow block without losing audio.
    attr.maxlength = uint32_t(pa_usec_to_bytes(500'000, &sampleFormat));
    if (pa_stream_connect_record(stream_, source_->name.toUtf8().constData(), &attr, PA_STREAM_ADJUST_LATENCY) < 0) failed();
}

void PulseAudioInput::streamChanged() {
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    if (state == PA_STREAM_READY && !failed_) {
        PulseContext::cancel(loop_, limit_);
        live_ = true;
    } else if (!PA_STREAM_IS_GOOD(state) && !live_) {
        failed();
    }
}

// Before the stream is up: this recording gets nothing, and the watch has to look at the server
// again, as what it last saw is out of date. A stream that fails later keeps what it delivered.
void PulseAudioInput::failed() {
    if (failed_ || live_) return;
    failed_ = true;
    PulseContext::cancel(loop_, limit_);
    if (stream_) pa_stream_set_read_callback(stream_, nullptr, nullptr);
    SoundServer::recheck();
    onFailed_();
}

// On the loop's thread, for each fragment the server hands over.
void PulseAudioInput::drain() {
    const size_t frameBytes = sizeof(float) * size_t(source_->channels);
    while (pa_stream_readable_size(stream_) > 0) {
        const void* data = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek(stream_, &data, &bytes) < 0 || bytes == 0) return;
        // A hole (data lost by the server) carries no samples.
        const size_t frames = bytes / frameBytes;
        if (data && frames > 0) {
            block_.resize(frames * size_t(source_->channels));
            std::memcpy(block_.data(), data, frames * frameBytes);
            onBlock_(block_.data(), qsizetype(frames));
        }
        pa_stream_drop(stream_);
    }
}

void PulseAudioInput::stop() {
    if (!loop_) return;
    // Callbacks run under the loop's lock: once it is ours, no block is being delivered, and with the
    // stream gone none will be. Nothing here waits for the server.
    pa_threaded_mainloop_lock(loop_);
    PulseContext::cancel(loop_, limit_);
    if (stream_) {
        pa_stream_set_read_callback(stream_, nullptr, nullptr);
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
    stream_ = nullptr;
    context_ = nullptr;
    loop_ = nullptr;
    onBlock_ = nullptr;
    live_ = false;
}
