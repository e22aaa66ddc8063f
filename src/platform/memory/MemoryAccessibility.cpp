#include "platform/memory/MemoryAccessibility.h"

std::optional<QString> MemoryAccessibility::attribute(const AxElement& e, Attribute which) {
    ++asked;
    return knownAttribute(e, which);
}

std::optional<QString> MemoryAccessibility::knownAttribute(const AxElement& e, Attribute which) {
    const auto it = nodes.constFind(e.path);
    if (!trust || it == nodes.cend() || !it->attributes.contains(which)) return std::nullopt;
    return it->attributes.value(which);
}

std::optional<bool> MemoryAccessibility::editable(const AxElement& e) {
    ++asked;
    const auto it = nodes.constFind(e.path);
    return trust && it != nodes.cend() ? it->editable : std::nullopt;
}

std::optional<QString> MemoryAccessibility::documentUrl(const AxElement& e, int levels) {
    ++asked;
    std::optional<AxElement> at = e;
    for (int i = 0; trust && at && i < levels; ++i) {
        const auto it = nodes.constFind(at->path);
        if (it == nodes.cend()) return std::nullopt;
        if (it->attributes.value(Attribute::role) == QStringLiteral("document web")) return it->docUrl;
        at = it->parent;
    }
    return std::nullopt;
}
