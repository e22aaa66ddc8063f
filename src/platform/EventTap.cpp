#include "platform/EventTap.h"

#include "platform/MainThread.h"

bool EventTap::Grab::matches(const InputEvent& press) const {
    if (press.code != code) return false;
    if (device == Device::mouse) return press.kind == InputEvent::Kind::buttonDown;
    if (press.kind != InputEvent::Kind::keyDown) return false;
    const uint64_t held = press.flags & ModifierFlag::combo;
    return extraModifiers ? (held & flags) == flags : held == flags;
}

void EventTap::setGrabs(const void* owner, const QList<Grab>& list, Decide decide) {
    assertMainThread();
    const QList<Grab> before = grabs();
    if (list.isEmpty())
        owners.remove(owner);
    else
        owners.insert(owner, Owner{list, std::move(decide)});
    const QList<Grab> after = grabs();
    if (after != before) grabsChanged(after);
}

QList<EventTap::Grab> EventTap::grabs() const {
    QList<Grab> all;
    for (const auto& owner : owners)
        for (const auto& grab : owner.grabs)
            if (!all.contains(grab)) all.append(grab);
    return all;
}

bool EventTap::decide(const InputEvent& press) {
    // Copy: a decision may change the grabs.
    const auto snapshot = owners;
    bool swallow = false;
    for (const auto& owner : snapshot) {
        for (const auto& grab : owner.grabs) {
            if (!grab.matches(press)) continue;
            if (owner.decide && owner.decide(press)) swallow = true;
            break;
        }
    }
    return swallow;
}
