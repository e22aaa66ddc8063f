#pragma once
#include "platform/Keys.h"

#include <QList>

// Records keystrokes for tests; the held modifiers are set by hand.
class MemoryKeys : public Keys {
public:
    struct Press {
        int code;
        uint64_t flags;
        bool operator==(const Press&) const = default;
    };
    uint64_t heldModifiers() override { return held; }
    bool press(int code, uint64_t flags) override {
        pressed.append({code, flags});
        return true;
    }
    bool tapUnbound() override {
        ++unboundTaps;
        return true;
    }
    uint64_t held = 0;
    int unboundTaps = 0;
    QList<Press> pressed;
};
