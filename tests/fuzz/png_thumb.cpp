// A file in the screenshot folder read straight into a thumbnail: a picture no larger than asked, or none.
#include "FuzzInput.h"
#include "shots/PngThumb.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<QImage> thumb = PngThumb::read(FuzzInput::bytes(data, size), 64);
    if (thumb && (thumb->isNull() || thumb->width() > 64 || thumb->height() > 64)) std::abort();
    return 0;
}
