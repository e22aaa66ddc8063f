/*
 * Converts mono float blocks to 16-bit samples, through libsamplerate when the rates differ and by
 * plain sample conversion when they are equal. Both buffers are members reused between calls, so
 * the reference `convert` returns holds its contents only until the next call.
 */
#include "speech/Resampler.h"

#include <samplerate.h>

std::unique_ptr<Resampler> Resampler::make(int inputRate, int outputRate) {
    if (inputRate <= 0 || outputRate <= 0) return nullptr;
    SRC_STATE* state = nullptr;
    if (inputRate != outputRate) {
        int error = 0;
        state = src_new(SRC_SINC_FASTEST, 1, &error);
        if (!state) return nullptr;
    }
    return std::unique_ptr<Resampler>(new Resampler(state, inputRate, outputRate));
}

Resampler::Resampler(SRC_STATE* state, int inputRate, int outputRate)
    : state_(state), inputRate_(inputRate), outputRate_(outputRate) {}

Resampler::~Resampler() {
    if (state_) src_delete(state_);
}

qsizetype Resampler::capacityFor(qsizetype frames) const {
    // The product is taken in 64 bits before dividing. From 48000 to 16000 Hz, 2048 frames give
    // 682 after rounding down, plus 32 spare: 714.
    return qsizetype(quint32(qint64(outputRate_) * frames / inputRate_)) + 32;
}

const std::vector<qint16>& Resampler::convert(const float* mono, qsizetype frames) {
    out_.clear();
    if (frames <= 0) return out_;
    if (!state_) {
        out_.resize(size_t(frames));
        src_float_to_short_array(mono, out_.data(), int(frames));
        return out_;
    }
    floats_.resize(size_t(capacityFor(frames)));
    // Zeroed, so `end_of_input` stays 0 and the library expects more blocks to follow.
    SRC_DATA data{};
    data.data_in = mono;
    data.input_frames = long(frames);
    data.data_out = floats_.data();
    data.output_frames = long(floats_.size());
    data.src_ratio = double(outputRate_) / inputRate_;
    if (src_process(state_, &data) != 0) return out_;
    out_.resize(size_t(data.output_frames_gen));
    src_float_to_short_array(floats_.data(), out_.data(), int(data.output_frames_gen));
    return out_;
}
