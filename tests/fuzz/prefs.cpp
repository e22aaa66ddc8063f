// prefs.json as another process (or a damaged disk) may leave it: every setting reads back.
#include "FuzzInput.h"
#include "base/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::home();
    const QString path = Prefs::store().path();
    FuzzInput::file(path.mid(FuzzInput::home().size() + 1), FuzzInput::bytes(data, size));
    Prefs::store().open(path);
    (void)Prefs::lang();
    (void)Prefs::redactSecrets();
    (void)Prefs::pointKeys();
    (void)Prefs::customKey();
    (void)Prefs::appearance();
    (void)Prefs::keepDays();
    (void)Prefs::markShape();
    (void)Prefs::autoPaste();
    (void)Prefs::onboarded();
    (void)Prefs::flowDone();
    return 0;
}
