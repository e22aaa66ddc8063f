#pragma once
#include "base/Whereabouts.h"
#include "delivery/PasteTarget.h"

#include <QFuture>
#include <QString>
#include <optional>

// What a capture reads, as its key goes down, of the place it will paste into: where the paste must
// land, the capture's whereabouts and the text of the focused box. Read on the paste thread, with
// every question to the accessibility bus ended within `lookMs`: an application that is building its
// accessibility tree, or a bus that hangs, leaves what it did not answer none.
struct KeyDownLook {
    static constexpr int lookMs = 150;
    PasteTarget target;
    std::optional<Whereabouts> whereabouts;
    std::optional<QString> focusedText;

    static KeyDownLook read();
    static QFuture<KeyDownLook> look();
};
