#pragma once
#include <cstdint>

// Synthetic keystrokes and the live modifier state. Key codes and flags are the program's own
// (InputEvent.h); Command in a keystroke is the Control key on this platform. Main thread only.
class Keys {
public:
    virtual ~Keys() = default;

    static Keys& shared();  // platform/Platform.h

    // ModifierFlag bits of Shift, Control, Alt and Super held right now.
    virtual uint64_t heldModifiers() = 0;
    // Presses and releases the key with exactly these modifiers held, whatever the user holds
    // meanwhile. False when the keystroke could not be sent.
    virtual bool press(int code, uint64_t flags) = 0;
    // Presses and releases a key that types and means nothing, leaving held modifiers as they are:
    // a program that acts on a lone modifier's release (a menu bar on Alt) then sees a chord instead.
    virtual bool tapUnbound() = 0;
};
