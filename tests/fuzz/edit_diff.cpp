// A pasted text and what the user left in the box (split at the first NUL): the fixes learned from it.
#include "FuzzInput.h"
#include "delivery/EditDiff.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [a, b] = FuzzInput::halves(data, size);
    const QString pasted = QString::fromUtf8(a), final = QString::fromUtf8(b);
    const double ratio = EditDiff::changedRatio(pasted, final);
    if (!(ratio >= 0 && ratio <= 1)) std::abort();
    for (const EditDiff::Fix& fix : EditDiff::fixes(pasted, final))
        if (fix.wrong == fix.right) std::abort();
    if (const auto w = EditDiff::window(pasted, final); w && w->size() > final.size()) std::abort();
    return 0;
}
