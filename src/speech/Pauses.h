#pragma once
#include <QtGlobal>

// Finds the pauses in a stream of 16 kHz blocks: after a voiced stretch, the first quiet block that ends
// at least 0.3 s of audio after the last voiced one closes the stretch. Recognition is asked to settle
// its text there.
class Pauses {
public:
    static constexpr qint64 pauseFrames = 4800;  // 0.3 s

    enum class Step { voiceBegan, voiced, quiet, pauseReached };
    // One block of `frames` frames with the given RMS. `canClose` false keeps the stretch open (the
    // recogniser is not ready yet); the next quiet block tries again.
    Step add(qsizetype frames, float rms, bool canClose = true);
    // End of the last block, in seconds of audio.
    double now() const { return double(frames_) / 16000.0; }
    qint64 frames() const { return frames_; }

private:
    qint64 frames_ = 0;
    qint64 lastVoice_ = 0;  // frames, end of the last voiced block
    bool talking_ = false;
};
