#include "platform/memory/MemoryEventTap.h"

void MemoryEventTap::start() {
    ++startCalls;
    started = true;
    connected = true;
    refused = refuseNext && !grabs().isEmpty();
}

void MemoryEventTap::grabsChanged(const QList<Grab>& now) { refused = refuseNext && !now.isEmpty(); }

bool MemoryEventTap::inject(const InputEvent& event) {
    emit input(event);
    const bool up = event.kind == InputEvent::Kind::keyUp || event.kind == InputEvent::Kind::buttonUp;
    const QPair<bool, int> id{event.isButton(), event.code};
    if (up) return swallowing.remove(id);
    if (!enabled()) return false;
    if (!decide(event)) return false;
    swallowing.insert(id);
    return true;
}
