// corrections.json as a damaged disk may leave it (before the first NUL), and a result to apply each
// decoded fix to (after it).
#include "FuzzInput.h"
#include "delivery/Corrections.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [stored, rest] = FuzzInput::halves(data, size);
    const auto decoded = Corrections::decode(stored);
    if (!decoded) return 0;
    const QString text = QString::fromUtf8(rest);
    for (const Corrections::Item& item : decoded->items)
        if (!text.contains(item.wrong) && Corrections::replace(text, item.wrong, item.right) != text) std::abort();
    // What was kept writes back as something that reads again whole.
    const auto again = Corrections::decode(Corrections::encode(decoded->items));
    if (!again || again->dropped != 0 || again->items.size() != decoded->items.size()) std::abort();
    return 0;
}
