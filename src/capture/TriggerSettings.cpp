#include "capture/TriggerSettings.h"

#include "capture/KeyRecorder.h"

// Interim: kept in memory until the preferences store is in.
TriggerSettings TriggerSettings::live() {
    static PointKeySet keys{PointKey::fn, PointKey::leftOption};
    static std::optional<CustomKey> custom;
    TriggerSettings s;
    s.pointKeys = [] { return keys; };
    s.setPointKeys = [](const PointKeySet& k) { keys = k; };
    s.customKey = [] { return custom; };
    s.setCustomKey = [](const std::optional<CustomKey>& k) { custom = k; };
    s.recording = [] { return KeyRecorder::shared().recording(); };
    s.watch = [](QObject* context, std::function<void()> changed) {
        QObject::connect(&KeyRecorder::shared(), &KeyRecorder::changed, context, changed);
    };
    return s;
}
