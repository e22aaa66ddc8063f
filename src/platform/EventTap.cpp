#include "platform/EventTap.h"

bool EventTap::Grab::matches(const InputEvent& press) const {
    if (press.code != code) return false;
    if (device == Device::mouse) return press.kind == InputEvent::Kind::buttonDown;
    if (press.kind != InputEvent::Kind::keyDown) return false;
    const uint64_t held = press.flags & ModifierFlag::combo;
    return extraModifiers ? (held & flags) == flags : held == flags;
}
