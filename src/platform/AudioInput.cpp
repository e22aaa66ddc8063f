#include "platform/AudioInput.h"

#include "platform/audio/PulseAudioInput.h"
#include "platform/audio/WavAudioInput.h"

std::unique_ptr<AudioInput> AudioInput::makeDefault() {
    const QString wav = qEnvironmentVariable("VORNTIDE_AUDIO_WAV");
    if (!wav.isEmpty()) {
        const bool fast = qEnvironmentVariable("VORNTIDE_AUDIO_WAV_PACE") == QLatin1String("fast");
        return std::make_unique<WavAudioInput>(wav, fast ? WavAudioInput::Pace::fast : WavAudioInput::Pace::realtime);
    }
    return std::make_unique<PulseAudioInput>();
}
