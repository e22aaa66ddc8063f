/*
 * Maps each icon concept to its text name and back; the reverse lookup compares against raw, so
 * the names are written down only once.
 */
#include "mockups/IconConcept.h"

namespace IconConcepts {

QString raw(IconConcept c) {
    switch (c) {
    case IconConcept::qing: return QStringLiteral("qing");
    case IconConcept::dot: return QStringLiteral("dot");
    case IconConcept::paper: return QStringLiteral("paper");
    case IconConcept::orange: return QStringLiteral("orange");
    }
    return {};
}

std::optional<IconConcept> fromRaw(const QString& value) {
    // A concept left out of all is not found here.
    for (IconConcept c : all)
        if (raw(c) == value) return c;
    return std::nullopt;
}

}
