/*
 * Keeps the callback from a successful start and runs it inside each push, on the caller's thread.
 */
#include "platform/audio/MemoryAudioInput.h"

bool MemoryAudioInput::start(OnBlock onBlock, int framesPerBlock) {
    if (!startable_ || !format_.usable()) return false;
    onBlock_ = std::move(onBlock);
    requestedFrames = framesPerBlock;
    running = true;
    return true;
}

bool MemoryAudioInput::push(const std::vector<float>& interleaved) {
    if (!running || !onBlock_) return false;
    // Counts frames: 960 floats in stereo make 480.
    onBlock_(interleaved.data(), qsizetype(interleaved.size()) / format_.channels);
    return true;
}
