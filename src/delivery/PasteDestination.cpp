#include "delivery/PasteDestination.h"

#include "delivery/FocusTarget.h"
#include "platform/Workspace.h"

PasteDestination::PasteDestination() {
    if (const auto front = Workspace::shared().front()) {
        pid = front->pid;
        window = front->window;
    }
    element = FocusTarget::focused();
}

std::optional<QString> PasteDestination::mismatch() const {
    const auto front = Workspace::shared().front();
    if (!pid || !front || front->pid != *pid) return frontApp;
    if (window && FocusTarget::focusedWindow() != window) return windowMoved;
    if (element) {
        const auto now = FocusTarget::focused();
        if (!now) return elementUnreadable;
        if (*now != *element) return elementMoved;
    }
    return std::nullopt;
}
