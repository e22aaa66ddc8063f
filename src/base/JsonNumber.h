#pragma once
// Checked reads of numbers from outside JSON: a value out of range is absent, never cast.
#include <QJsonValue>

#include <optional>

namespace JsonNumber {
// A whole number within ±2^53 (exact in a double); nothing for anything else.
std::optional<qint64> whole(const QJsonValue& v);
// A finite number within ±limit.
std::optional<double> within(const QJsonValue& v, double limit);
}  // namespace JsonNumber
