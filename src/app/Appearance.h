#pragma once
#include <QString>

#include <array>
#include <optional>

// Whether windows are drawn light, dark, or following the desktop. Stored under "appearance".
enum class Appearance { dark, light, system };

namespace Appearances {
inline constexpr std::array<Appearance, 3> allCases{Appearance::dark, Appearance::light, Appearance::system};

inline QString rawValue(Appearance a) {
    switch (a) {
    case Appearance::dark: return QStringLiteral("dark");
    case Appearance::light: return QStringLiteral("light");
    case Appearance::system: return QStringLiteral("system");
    }
    return {};
}

// The label of the settings picker.
QString title(Appearance a);

// Case-sensitive: "Dark" is no appearance.
inline std::optional<Appearance> fromRaw(const QString& raw) {
    for (Appearance a : allCases)
        if (rawValue(a) == raw) return a;
    return std::nullopt;
}
}
