#include "platform/memory/MemoryEventTap.h"

void MemoryEventTap::start() {
    ++startCalls;
    started = true;
    connected = true;
    refused = refuseNext && !grabs().isEmpty();
}

void MemoryEventTap::setGrabs(const void* owner, const QList<Grab>& list, Decide decide) {
    if (list.isEmpty())
        owners.remove(owner);
    else
        owners.insert(owner, Owner{list, std::move(decide)});
    refused = refuseNext && !grabs().isEmpty();
}

QList<EventTap::Grab> MemoryEventTap::grabs() const {
    QList<Grab> all;
    for (const auto& owner : owners)
        for (const auto& grab : owner.grabs)
            if (!all.contains(grab)) all.append(grab);
    return all;
}

bool MemoryEventTap::inject(const InputEvent& event) {
    emit input(event);
    const bool up = event.kind == InputEvent::Kind::keyUp || event.kind == InputEvent::Kind::buttonUp;
    const QPair<bool, int> id{event.isButton(), event.code};
    if (up) return swallowing.remove(id);
    if (!enabled()) return false;
    bool grabbed = false;
    bool swallow = false;
    // Copy: a decision may change the grabs.
    const auto snapshot = owners;
    for (const auto& owner : snapshot) {
        for (const auto& grab : owner.grabs) {
            if (!grab.matches(event)) continue;
            grabbed = true;
            if (owner.decide && owner.decide(event)) swallow = true;
            break;
        }
    }
    if (!(grabbed && swallow)) return false;
    swallowing.insert(id);
    return true;
}
