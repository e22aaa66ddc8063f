#pragma once
#include <QString>
#include <array>
#include <optional>

// The four app-icon candidates.
enum class IconConcept { qing, dot, paper, orange };

namespace IconConcepts {
constexpr std::array<IconConcept, 4> all{IconConcept::qing, IconConcept::dot, IconConcept::paper, IconConcept::orange};
QString raw(IconConcept c);
// Exact raw values only.
std::optional<IconConcept> fromRaw(const QString& raw);
}
