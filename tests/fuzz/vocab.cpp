// The user's vocabulary file, as bytes on disk and as text.
#include "FuzzInput.h"
#include "speech/Vocab.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const QString& word : Vocab::parse(FuzzInput::text(data, size)))
        if (word.isEmpty() || word != word.trimmed()) std::abort();
    FuzzInput::home();
    FuzzInput::file(Vocab::userFile().mid(FuzzInput::home().size() + 1), FuzzInput::bytes(data, size));
    (void)Vocab::words();
    return 0;
}
