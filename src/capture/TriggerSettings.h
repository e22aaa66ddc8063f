#pragma once
#include "base/CustomKey.h"
#include "base/PointKey.h"

#include <QObject>

#include <functional>
#include <optional>

// Where the trigger logic reads its settings. Every reader calls these on every event and keeps
// nothing, so a change applies at the next key press. Tests hand in their own.
struct TriggerSettings {
    // The chosen triggers (iterated in declaration order).
    std::function<PointKeySet()> pointKeys = [] { return PointKeySet{PointKey::fn, PointKey::leftOption}; };
    std::function<void(const PointKeySet&)> setPointKeys = [](const PointKeySet&) {};
    // The recorded trigger; nothing when none is stored or it does not decode.
    std::function<std::optional<CustomKey>()> customKey = [] { return std::nullopt; };
    std::function<void(const std::optional<CustomKey>&)> setCustomKey = [](const std::optional<CustomKey>&) {};
    // A recording of a new custom trigger is under way: every trigger stands aside.
    std::function<bool()> recording = [] { return false; };
    // Calls `changed` on `context`'s thread whenever any value above may have changed.
    std::function<void(QObject* context, std::function<void()> changed)> watch = [](QObject*, std::function<void()>) {};

    // The preferences and the shared recorder.
    static TriggerSettings live();
};
