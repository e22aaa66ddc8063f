#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What a drag draws while the trigger key is held.
enum class MarkShape { box, freehand };

namespace MarkShapes {
inline constexpr std::array<MarkShape, 2> allCases{MarkShape::box, MarkShape::freehand};

inline QString rawValue(MarkShape s) { return s == MarkShape::freehand ? QStringLiteral("freehand") : QStringLiteral("box"); }

// Case-sensitive: anything but the two raw values is no shape.
inline std::optional<MarkShape> fromRaw(const QString& raw) {
    if (raw == QLatin1String("box")) return MarkShape::box;
    if (raw == QLatin1String("freehand")) return MarkShape::freehand;
    return std::nullopt;
}
}
