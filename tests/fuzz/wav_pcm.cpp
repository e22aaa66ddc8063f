// A speech file read as recording audio: the PCM body of a 24 kHz 16-bit mono WAV, or a refusal.
#include "FuzzInput.h"
#include "checks/CreditNativeCheck.h"
#include "checks/CreditNativeInputs.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray wav = FuzzInput::bytes(data, size);
    try {
        const QByteArray pcm = CreditNativeCheck::pcmData(wav);
        if (pcm.size() > wav.size() - 44) std::abort();
    } catch (const CreditNativeCheck::Problem&) {
    }
    return 0;
}
