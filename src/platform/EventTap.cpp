#include "platform/EventTap.h"

#include "platform/x11/X11EventTap.h"

namespace {
EventTap* installed = nullptr;
}

bool EventTap::Grab::matches(const InputEvent& press) const {
    if (press.code != code) return false;
    if (device == Device::mouse) return press.kind == InputEvent::Kind::buttonDown;
    if (press.kind != InputEvent::Kind::keyDown) return false;
    const uint64_t held = press.flags & ModifierFlag::combo;
    return extraModifiers ? (held & flags) == flags : held == flags;
}

EventTap& EventTap::shared() {
    if (installed) return *installed;
    static X11EventTap real;
    return real;
}

void EventTap::install(EventTap* tap) { installed = tap; }
