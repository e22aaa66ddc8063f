#include "capture/KeyTap.h"

#include "platform/MainThread.h"
#include "base/PointLog.h"

KeyTap::KeyTap(TriggerSettings s, EventTap& t, QObject* parent) : QObject(parent), settings(std::move(s)), tap(t) {}

KeyTap::~KeyTap() { tap.releaseGrabs(this); }

void KeyTap::start() {
    assertMainThread();
    if (!started) {
        started = true;
        connect(&tap, &EventTap::input, this, &KeyTap::receive);
        settings.watch(this, [this] { refreshGrabs(); });
    }
    tap.start();
    refreshGrabs();
}

void KeyTap::refreshGrabs() {
    const auto custom = settings.customKey();
    const bool wanted = !settings.recording() && settings.pointKeys().contains(PointKey::custom) && custom &&
                        custom->kind == CustomKey::Kind::combo;
    if (!wanted) return tap.releaseGrabs(this);
    EventTap::Grab grab;
    grab.code = int(custom->code);
    grab.flags = custom->flags & ModifierFlag::combo;
    // A combination with modifiers still matches with further ones held; a plain key only alone.
    grab.extraModifiers = grab.flags != 0;
    tap.setGrabs(this, {grab}, [this](const InputEvent& press) { return !settings.recording() && isCombination(press); });
}

bool KeyTap::isCombination(const InputEvent& event) const {
    if (!event.isKey()) return false;
    if (!settings.pointKeys().contains(PointKey::custom)) return false;
    const auto custom = settings.customKey();
    if (!custom || custom->kind != CustomKey::Kind::combo || custom->code != event.code) return false;
    const uint64_t held = event.flags & ModifierFlag::combo;
    return custom->flags == 0 ? held == 0 : (event.flags & custom->flags) == custom->flags;
}

void KeyTap::receive(const InputEvent& event) {
    // Settings can change without a signal (another process writing them): follow them here too.
    refreshGrabs();
    onInput(event);
    if (!event.isKey() || settings.recording()) return;
    const bool down = event.kind == InputEvent::Kind::keyDown;
    // The release of a key whose press was the combination is swallowed with that press (the grab
    // holds the keyboard until the key is up), so it is the combination's key up even when the
    // modifiers went up first, as they do with many remapping tools.
    const bool pairedUp = !down && downCode == event.code;
    if (!pairedUp && !isCombination(event)) return;
    if (down) downCode = event.code;
    else downCode.reset();
    PointLog::write(QStringLiteral("触发键 %1 %2%3 时刻 %4")
                        .arg("custom", down ? "按下" : "松开", event.repeat ? "(连发)" : "")
                        .arg(event.time, 0, 'f', 3));
    if (down && !event.repeat) onDown(PointKey::custom, event.time);
    if (!down) onUp(PointKey::custom, event.time);
}
