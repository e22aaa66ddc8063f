/*
 * Measures silence in frames of audio received, so the speed at which blocks arrive has no effect.
 */
#include "speech/Pauses.h"

#include "speech/AudioSink.h"

Pauses::Step Pauses::add(qsizetype frames, float rms, bool canClose) {
    frames_ += frames;
    if (rms > AudioSink::voicedRms) {
        lastVoice_ = frames_;
        const bool began = !talking_;
        talking_ = true;
        return began ? Step::voiceBegan : Step::voiced;
    }
    if (talking_ && frames_ - lastVoice_ >= pauseFrames && canClose) {
        // Further quiet blocks report plain quiet until a voice is heard again.
        talking_ = false;
        return Step::pauseReached;
    }
    return Step::quiet;
}
