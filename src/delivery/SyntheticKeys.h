#pragma once
#include "platform/InputEvent.h"

// Our own keystrokes (paste, undo) travel through the same input path as the user's, and other
// programs that synthesise keys (xdotool) look the same on the wire. So each one is announced just
// before it is sent: the first matching key press seen within a second is ours. Main thread only.
namespace SyntheticKeys {
inline constexpr int keyV = 9;
inline constexpr int keyZ = 6;
inline constexpr int keyInsert = 114;

// Expects the press, then sends it with exactly these modifiers. False when it could not be sent.
bool send(int code, uint64_t flags);
// A key press seen by the watcher: true (and consumed) when it is one we announced.
bool claim(const InputEvent& press);
// A grabbed press asking for a decision: true when the watcher already claimed that same press,
// or when an announced one matches.
bool ours(const InputEvent& press);
// Drops every expectation (tests).
void reset();
}
