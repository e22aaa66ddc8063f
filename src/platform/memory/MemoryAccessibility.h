#pragma once
#include "platform/Accessibility.h"

#include <QHash>
#include <QList>

// A scripted accessibility tree for tests.
class MemoryAccessibility : public Accessibility {
public:
    struct Node {
        QHash<Attribute, QString> attributes;
        std::optional<bool> editable;
        std::optional<AxElement> parent;
        std::optional<QString> docUrl;  // for "document web" nodes
    };

    bool trusted() override { return trust; }
    std::optional<AxElement> focused() override { return trust ? focus : std::nullopt; }
    std::optional<AxElement> focusedIn(qint32 pid) override {
        if (!trust) return std::nullopt;
        if (focus && focus->pid == pid) return focus;
        return focusOf.contains(pid) ? std::optional(focusOf.value(pid)) : std::nullopt;
    }
    std::optional<AxElement> seekFocus(qint32 pid) override {
        ++seeks;
        return trust && focus && focus->pid == pid ? focus : std::nullopt;
    }
    std::optional<QString> attribute(const AxElement& e, Attribute which) override;
    std::optional<QString> knownAttribute(const AxElement& e, Attribute which) override;
    std::optional<bool> editable(const AxElement& e) override;
    std::optional<QString> documentUrl(const AxElement& e, int levels) override;

    bool trust = true;
    int seeks = 0;
    int asked = 0;  // questions that would wait for the other application
    std::optional<AxElement> focus;
    QHash<qint32, AxElement> focusOf;  // an earlier focus of each application, for focusedIn()
    QHash<QString, Node> nodes;  // by path
    Node& node(const AxElement& e) { return nodes[e.path]; }
};
