#pragma once
#include "base/CustomKey.h"

#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <set>

// One selectable built-in trigger. The user may switch on several at once (`Prefs::pointKeys`).
// Stored by raw value; declaration order is the stored order.
enum class PointKey { fn, leftOption, custom };

// A set of triggers, iterated in declaration order.
using PointKeySet = std::set<PointKey>;

namespace PointKeys {
inline constexpr std::array<PointKey, 3> allCases{PointKey::fn, PointKey::leftOption, PointKey::custom};

inline QString rawValue(PointKey k) {
    switch (k) {
    case PointKey::fn: return QStringLiteral("fn");
    case PointKey::leftOption: return QStringLiteral("leftOption");
    case PointKey::custom: return QStringLiteral("custom");
    }
    return {};
}

// Case-sensitive: anything but the three raw values is no trigger.
inline std::optional<PointKey> fromRaw(const QString& raw) {
    for (PointKey k : allCases)
        if (rawValue(k) == raw) return k;
    return std::nullopt;
}

// What a modifier trigger looks like in a modifier-change event.
struct Modifier {
    QSet<int> codes;
    std::uint64_t flag = 0;
};
// fn and left Option always; custom only when the recorded trigger is a lone modifier of the table.
std::optional<Modifier> modifier(PointKey key, const std::optional<CustomKey>& custom);
// Only a recorded key combination toggles on a short tap.
bool canToggle(PointKey key, const std::optional<CustomKey>& custom);
// The settings label.
QString title(PointKey key, const std::optional<CustomKey>& custom);
// The key's short name in captions and instructions ("Alt", "Fn", "Ctrl+Shift+X", "鼠标键").
QString keyName(PointKey key, const std::optional<CustomKey>& custom);
// The name shown when no trigger is chosen: the default trigger, left Alt.
inline QString defaultKeyName() { return QStringLiteral("Alt"); }
// Whether the desktop gives the fn key an action of its own. X11 has no such setting: fn reaches the
// program as a plain key wherever the keyboard reports it at all.
bool fnBusy();
}
