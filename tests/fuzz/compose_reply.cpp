// The body of a clean-up reply from the cloud API host.
#include "FuzzInput.h"
#include "speech/PointAPI.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto result = PointAPI::Result::decode(FuzzInput::bytes(data, size));
        (void)PointAPI::honours(result, QStringLiteral("en"));
        (void)PointAPI::honours(result, QStringLiteral("zh-Hans"));
    } catch (const PointAPI::DecodeError&) {
    }
    return 0;
}
