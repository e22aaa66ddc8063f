// The stored custom trigger (prefs "customKey"): any text read back must give no key or a key that
// survives its own round trip and has a label.
#include "FuzzInput.h"
#include "base/CustomKey.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto key = CustomKey::fromJson(FuzzInput::text(data, size));
    if (!key) return 0;
    if (key->kind == CustomKey::Kind::mouse &&
        (key->code < CustomKey::firstMouseButton || key->code > CustomKey::lastMouseButton))
        std::abort();
    if (CustomKey::fromJson(key->toJson()) != key) std::abort();
    (void)key->title();
    (void)key->shortTitle();
    return 0;
}
