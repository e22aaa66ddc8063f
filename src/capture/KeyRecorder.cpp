/*
 * Turns raw input from the event tap into a saved custom trigger. Between start and stop, handle
 * receives each tap event and either saves a key, refuses it with a note and keeps recording, or
 * waits for more. Saving ends the recording through stop. The application event filter works
 * separately: it holds events back from our windows, while the tap still delivers them to handle.
 */
#include "capture/KeyRecorder.h"

#include "platform/MainThread.h"
#include "base/L.h"

#include <QApplication>
#include <QMouseEvent>

KeyRecorder::KeyRecorder(EventTap& t, QObject* parent) : QObject(parent), tap(t) {}

KeyRecorder::~KeyRecorder() {
    if (recording_ && qApp) qApp->removeEventFilter(this);
}

// Built on the first call with the application object as its parent.
KeyRecorder& KeyRecorder::shared() {
    static KeyRecorder* recorder = [] {
        auto* r = new KeyRecorder(EventTap::shared(), qApp);
        r->setSettings(TriggerSettings::live());
        return r;
    }();
    return *recorder;
}

const QHash<int, QString>& KeyRecorder::specialKeys() {
    static const QHash<int, QString> table{
        {49, "Space"}, {36, "Enter"},  {48, "Tab"},      {51, "Backspace"}, {117, "Delete"},
        {123, "Left"}, {124, "Right"}, {125, "Down"},    {126, "Up"},       {115, "Home"},
        {119, "End"},  {116, "Page Up"}, {121, "Page Down"},
    };
    return table;
}

// The table comes first because keys such as Space or Tab have no visible text. Other text is
// uppercased, so "a" gives "A". Empty text, or text with a control character, falls back to the
// key code: code 12 gives "#12".
QString KeyRecorder::name(const InputEvent& event) {
    if (const auto it = specialKeys().constFind(event.code); it != specialKeys().constEnd()) return *it;
    const QString text = event.text.toUpper();
    const bool control = std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (!text.isEmpty() && !control) return text;
    return QStringLiteral("#%1").arg(event.code);
}

// A second call while recording changes nothing, so the tap is not connected twice. A note from
// the previous recording is cleared.
void KeyRecorder::start() {
    assertMainThread();
    if (recording_) return;
    recording_ = true;
    note_.reset();
    lone.reset();
    monitor = connect(&tap, &EventTap::input, this, &KeyRecorder::handle);
    tap.start();
    if (qApp) qApp->installEventFilter(this);
    emit changed();
}

// May be called when idle: changed is emitted only if a recording really ended.
void KeyRecorder::stop() {
    assertMainThread();
    disconnect(monitor);
    if (recording_ && qApp) qApp->removeEventFilter(this);
    const bool was = recording_;
    recording_ = false;
    lone.reset();
    if (was) emit changed();
}

// Keys pressed to record a trigger must not also act in our own windows (Space pressing the
// focused button, Escape closing a dialog). Left and right clicks still work, for the cancel button.
bool KeyRecorder::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut: return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto button = static_cast<QMouseEvent*>(event)->button();
        return button != Qt::LeftButton && button != Qt::RightButton;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

void KeyRecorder::handle(const InputEvent& event) {
    if (!recording_) return;
    switch (event.kind) {
    case InputEvent::Kind::keyDown: {
        lone.reset();
        const uint64_t mods = event.flags & ModifierFlag::combo;
        // Only a bare Escape ends the recording unsaved; with a combo modifier it is recorded like
        // other keys.
        if (event.code == KeyCodes::escape && mods == 0) return stop();
        const auto function = CustomKey::functionKeys().constFind(event.code);
        const bool isFunction = function != CustomKey::functionKeys().constEnd();
        // A key without a code of ours cannot be matched later: refused like a plain key.
        if ((mods == 0 && !isFunction) || event.code < 0) {
            note_ = L("单个键会挡住打字，请按组合键或 F 键。");
            emit changed();
            return;
        }
        return save(CustomKey{CustomKey::Kind::combo, event.code, mods, isFunction ? *function : name(event)});
    }
    case InputEvent::Kind::flagsChanged: {
        const uint64_t held = event.flags & ModifierFlag::trigger;
        if (held != 0) {
            // A modifier becomes the candidate only if its flag is the sole one held and none is
            // noted yet. Pressing Shift while Alt is held makes held contain two flags, which
            // drops the candidate.
            const auto row = CustomKey::modifiers().constFind(event.code);
            if (row != CustomKey::modifiers().constEnd() && held == row->flag && !lone)
                lone = event.code;
            else
                lone.reset();
            return;
        }
        // All modifiers are up. The candidate is saved only if this release is its own and no key
        // press cleared it meanwhile.
        if (lone == event.code) {
            lone.reset();
            return save(CustomKey{CustomKey::Kind::modifier, event.code, 0, QString()});
        }
        lone.reset();
        return;
    }
    case InputEvent::Kind::buttonDown:
        // Lower button codes are ignored and recording goes on.
        if (event.code >= MouseButton::middle) save(CustomKey{CustomKey::Kind::mouse, event.code, 0, QString()});
        return;
    default: return;
    }
}

// Adds the custom trigger to the chosen ones without removing any. The settings are written before
// stop, so listeners to changed already find the new key in them.
void KeyRecorder::save(const CustomKey& key) {
    settings.setCustomKey(key);
    PointKeySet keys = settings.pointKeys();
    keys.insert(PointKey::custom);
    settings.setPointKeys(keys);
    stop();
}
