#include "capture/HoldKey.h"

#include "base/L.h"
#include "platform/Keys.h"
#include "platform/MainThread.h"

#include <QPointer>

HoldKey::HoldKey(TriggerSettings s, EventTap& tap, Clock& clock, QObject* parent)
    : QObject(parent), settings(std::move(s)), buttons(settings, tap, this), combos(settings, tap, this) {
    pending = clock.alarm(armingMs, [this] {
        const auto key = armed;
        armed.reset();
        if (!key) return;
        maskRelease(*key);
        becomeCurrent(*key);
    });
}

void HoldKey::start() {
    assertMainThread();
    QPointer<HoldKey> self(this);
    buttons.onDown = [self](PointKey key) { if (self) self->buttonDown(key); };
    buttons.onUp = [self](PointKey key) { if (self) self->release(key); };
    combos.onInput = [self](const InputEvent& e) { if (self) self->handleInput(e); };
    combos.onDown = [self](PointKey key, double at) { if (self) self->comboDown(key, at); };
    combos.onUp = [self](PointKey key, double at) { if (self) self->comboUp(key, at); };
    buttons.start();
    combos.start();
}

void HoldKey::restartTaps() {
    buttons.start();
    combos.start();
}

bool HoldKey::currentCanToggle() const { return current_ && PointKeys::canToggle(*current_, settings.customKey()); }

QString HoldKey::currentLabel() const {
    if (!current_) return PointKeys::defaultKeyName();
    return PointKeys::keyName(*current_, settings.customKey());
}

QSet<int> HoldKey::codesOf(PointKey key, const std::optional<CustomKey>& custom) const {
    if (key == PointKey::custom) {
        // Only a recorded lone modifier of the table takes part in modifier changes.
        if (!custom || custom->kind != CustomKey::Kind::modifier || !CustomKey::modifiers().contains(int(custom->code)))
            return {};
        return {int(custom->code)};
    }
    const auto mod = PointKeys::modifier(key, std::nullopt);
    return mod ? mod->codes : QSet<int>();
}

void HoldKey::handleInput(const InputEvent& event) {
    if (settings.recording()) return;
    const PointKeySet chosen = settings.pointKeys();
    if (current_ && event.kind == InputEvent::Kind::keyDown && event.code == KeyCodes::escape) return cancel();
    if (event.kind == InputEvent::Kind::flagsChanged) {
        const uint64_t flags = event.flags & ModifierFlag::trigger;
        for (PointKey key : chosen) {
            if (!codesOf(key, settings.customKey()).contains(event.code)) continue;
            // Read again: the recorded trigger may have changed since the line above.
            const auto mod = PointKeys::modifier(key, settings.customKey());
            if (!mod) break;
            if (mod->flag == flags)
                arm(key);
            else if (!(flags & mod->flag))
                release(key);
            return;
        }
    }
    // Anything else cancels arming; an active capture ignores it.
    if (!current_) disarm();
}

void HoldKey::disarm() {
    pending->stop();
    if (!armed) return;
    armed.reset();
    onDisarm();
}

void HoldKey::maskRelease(PointKey key) {
    // Alt or Super released alone opens the focused program's menu or the desktop's launcher; a
    // chord with a key bound to nothing, while the trigger is still down, leaves them closed.
    const auto mod = PointKeys::modifier(key, settings.customKey());
    if (mod && (mod->flag & (ModifierFlag::option | ModifierFlag::command))) Keys::shared().tapUnbound();
}

void HoldKey::becomeCurrent(PointKey key) {
    pending->stop();
    armed.reset();
    current_ = key;
    onBegin();
}

void HoldKey::arm(PointKey key) {
    if (current_ || pending->isActive()) return;
    armed = key;
    pending->start();
    onArm();
}

void HoldKey::release(PointKey key) {
    disarm();
    // A second release event of the same key (some input tools send two) finds nothing to end.
    if (current_ != key) return;
    current_.reset();
    toggled_ = false;
    onEnd();
}

void HoldKey::buttonDown(PointKey key) {
    if (!current_) becomeCurrent(key);
}

void HoldKey::comboDown(PointKey key, double at) {
    if (!current_) {
        downAt = at;
        return becomeCurrent(key);
    }
    if (current_ == key && toggled_) release(key);
}

void HoldKey::comboUp(PointKey key, double at) {
    if (current_ != key || toggled_) return;
    if (PointKeys::canToggle(key, settings.customKey()) && at - downAt < toggleSeconds)
        toggled_ = true;
    else
        release(key);
}

void HoldKey::cancel() {
    disarm();
    if (!current_) return;
    current_.reset();
    toggled_ = false;
    onCancel();
}

void HoldKey::endForRecordingLimit() {
    if (!current_) return disarm();
    release(*current_);
}
