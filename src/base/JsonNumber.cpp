/*
 * Accepts JSON numbers by range: whole() adds an integer test to within(), so its cast cannot
 * overflow.
 */
#include "base/JsonNumber.h"

#include <cmath>

namespace JsonNumber {

std::optional<qint64> whole(const QJsonValue& v) {
    const auto d = within(v, 9007199254740992.0);
    // 3.0 passes as 3; 3.5 is refused.
    if (!d || *d != std::trunc(*d)) return std::nullopt;
    return qint64(*d);
}

std::optional<double> within(const QJsonValue& v, double limit) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::abs(d) > limit) return std::nullopt;
    return d;
}

}  // namespace JsonNumber
