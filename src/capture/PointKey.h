#pragma once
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
}
