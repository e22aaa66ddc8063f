/*
 * Picks the events of one recorded mouse button out of an input tap and passes them on as onDown
 * and onUp. start() subscribes to the input and to setting changes, and both lead to refreshGrabs,
 * which sets or releases the grab to match the current settings. isTrigger is the shared test,
 * used for the events received and handed to the tap with the grab.
 */
#include "capture/ButtonTap.h"

#include "platform/MainThread.h"

namespace {
// A stored trigger naming the left or right button would take the pointer away from the user.
bool extraButton(int64_t code) { return code >= MouseButton::middle; }
}

ButtonTap::ButtonTap(TriggerSettings s, EventTap& t, QObject* parent) : QObject(parent), settings(std::move(s)), tap(t) {}

// The grab's callback holds this object's pointer, so it must not outlive the object.
ButtonTap::~ButtonTap() { tap.releaseGrabs(this); }

void ButtonTap::start() {
    assertMainThread();
    // A second connection would report each press twice.
    if (!started) {
        started = true;
        connect(&tap, &EventTap::input, this, &ButtonTap::receive);
        settings.watch(this, [this] { refreshGrabs(); });
    }
    tap.start();
    refreshGrabs();
}

void ButtonTap::refreshGrabs() {
    const auto custom = settings.customKey();
    const bool wanted = !settings.recording() && settings.pointKeys().contains(PointKey::custom) && custom &&
                        custom->kind == CustomKey::Kind::mouse && extraButton(custom->code);
    if (!wanted) return tap.releaseGrabs(this);
    EventTap::Grab grab;
    grab.device = EventTap::Grab::Device::mouse;
    grab.code = int(custom->code);
    tap.setGrabs(this, {grab}, [this](const InputEvent& press) { return isTrigger(press); });
}

bool ButtonTap::isTrigger(const InputEvent& event) const {
    if (!event.isButton() || settings.recording()) return false;
    if (!settings.pointKeys().contains(PointKey::custom)) return false;
    const auto custom = settings.customKey();
    return custom && custom->kind == CustomKey::Kind::mouse && extraButton(custom->code) && custom->code == event.code;
}

void ButtonTap::receive(const InputEvent& event) {
    refreshGrabs();
    if (!isTrigger(event)) return;
    // isTrigger has turned away whatever is not a button event, so anything but a down counts as
    // an up.
    if (event.kind == InputEvent::Kind::buttonDown)
        onDown(PointKey::custom);
    else
        onUp(PointKey::custom);
}
