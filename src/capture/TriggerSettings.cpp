/*
 * Binds each setting to the stored preferences or the shared key recorder through lambdas that
 * look the value up on every call.
 */
#include "capture/TriggerSettings.h"

#include "base/Prefs.h"
#include "capture/KeyRecorder.h"

TriggerSettings TriggerSettings::live() {
    TriggerSettings s;
    s.pointKeys = [] { return Prefs::pointKeys(); };
    s.setPointKeys = [](const PointKeySet& keys) { Prefs::setPointKeys(keys); };
    s.customKey = [] { return Prefs::customKey(); };
    s.setCustomKey = [](const std::optional<CustomKey>& key) { Prefs::setCustomKey(key); };
    s.recording = [] { return KeyRecorder::shared().recording(); };
    s.watch = [](QObject* context, std::function<void()> changed) {
        QObject::connect(&KeyRecorder::shared(), &KeyRecorder::changed, context, changed);
        // The store reports changes by key, so unrelated preferences are filtered out. Passing
        // context ties both connections to its lifetime.
        QObject::connect(&Prefs::store(), &PrefStore::changed, context, [changed](const QString& key) {
            if (key == Prefs::Key::pointKeys || key == Prefs::Key::customKey) changed();
        });
    };
    return s;
}
