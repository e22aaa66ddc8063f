#pragma once
#include "platform/Accessibility.h"

#include <memory>

// AT-SPI2 through libatspi. All bus work runs on one thread of its own with its own GLib main
// context: focus changes arrive there as events and are kept as the current focused element; the
// questions of the GUI thread are posted to it and waited for at most `timeoutMs`. Our own process
// is never asked anything (an accessible Qt app asking itself from its GUI thread stalls).
class AtspiAccessibility : public Accessibility {
public:
    // How long a walk through an application's tree that found no focus is not repeated.
    explicit AtspiAccessibility(qint64 walkHoldOffMs = 1000);
    ~AtspiAccessibility() override;

    bool trusted() override;
    std::optional<AxElement> focused() override;
    std::optional<AxElement> focusedIn(qint32 pid) override;
    std::optional<AxElement> seekFocus(qint32 pid) override;
    std::optional<QString> attribute(const AxElement& element, Attribute which) override;
    std::optional<QString> knownAttribute(const AxElement& element, Attribute which) override;
    std::optional<bool> editable(const AxElement& element) override;
    std::optional<QString> documentUrl(const AxElement& element, int levels) override;

    struct Bus;

private:
    std::shared_ptr<Bus> bus;
};
