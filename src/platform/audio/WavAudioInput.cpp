#include "platform/audio/WavAudioInput.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <sndfile.h>

WavAudioInput::WavAudioInput(const QString& path, Pace pace) : pace_(pace) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) return;
    samples_.resize(size_t(info.frames) * size_t(info.channels));
    const sf_count_t read = sf_readf_float(file, samples_.data(), info.frames);
    sf_close(file);
    samples_.resize(size_t(std::max<sf_count_t>(read, 0)) * size_t(info.channels));
    format_ = {info.samplerate, info.channels};
    name_ = QFileInfo(path).fileName();
}

WavAudioInput::~WavAudioInput() { stop(); }

bool WavAudioInput::start(OnBlock onBlock, int framesPerBlock) {
    if (!format_.usable() || thread_.joinable() || framesPerBlock <= 0) return false;
    stopping_ = false;
    done_ = false;
    // Timed from the call, as a microphone starts recording then.
    thread_ = std::thread([this, onBlock = std::move(onBlock), framesPerBlock, begin = now_()] {
        run(onBlock, framesPerBlock, begin);
    });
    return true;
}

void WavAudioInput::stop() {
    {
        std::lock_guard hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WavAudioInput::clockMoved() {
    {
        std::lock_guard hold(lock_);
    }
    wake_.notify_all();
}

// False once stopped before `due` on the pace's clock.
bool WavAudioInput::waitUntil(std::chrono::steady_clock::time_point due) {
    std::unique_lock hold(lock_);
    for (;;) {
        if (stopping_) return false;
        const auto left = due - now_();
        if (left <= left.zero()) return true;
        wake_.wait_for(hold, left);
    }
}

void WavAudioInput::run(OnBlock onBlock, int framesPerBlock, std::chrono::steady_clock::time_point begin) {
    const qsizetype channels = format_.channels;
    const qsizetype total = qsizetype(samples_.size()) / channels;
    const std::vector<float> silence(size_t(framesPerBlock * channels), 0.0f);
    qsizetype sent = 0;
    const auto stopped = [this] {
        std::lock_guard hold(lock_);
        return stopping_;
    };
    while (!stopped()) {
        if (pace_ == Pace::fast && sent >= total) break;
        // Real time: each block when its last frame would have been recorded.
        if (pace_ == Pace::realtime &&
            !waitUntil(begin + std::chrono::microseconds((sent + framesPerBlock) * 1'000'000LL / format_.rate)))
            break;
        const qsizetype n = std::min<qsizetype>(framesPerBlock, total - sent);
        if (n > 0) onBlock(samples_.data() + sent * channels, n);
        else onBlock(silence.data(), framesPerBlock);
        sent += n > 0 ? n : framesPerBlock;
    }
    done_ = true;
}
