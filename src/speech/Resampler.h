#pragma once
#include <QtGlobal>
#include <memory>
#include <vector>

typedef struct SRC_STATE_tag SRC_STATE;

// One continuous mono conversion to 16-bit PCM at a target rate: the filter state carries across
// blocks, so a recording converted block by block equals the recording converted at once.
class Resampler {
public:
    // Nothing when the converter cannot be made (a rate not above zero, or the library refuses).
    static std::unique_ptr<Resampler> make(int inputRate, int outputRate);
    ~Resampler();

    // Converts one block; the result may be empty (the filter is still filling up, or no input).
    const std::vector<qint16>& convert(const float* mono, qsizetype frames);
    // Frames of room the output of a block of `frames` input frames is given.
    qsizetype capacityFor(qsizetype frames) const;
    int outputRate() const { return outputRate_; }

private:
    Resampler(SRC_STATE* state, int inputRate, int outputRate);

    SRC_STATE* state_;  // null when the rates are equal: samples pass straight through
    int inputRate_, outputRate_;
    std::vector<float> floats_;
    std::vector<qint16> out_;
};
