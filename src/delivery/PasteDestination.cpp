/*
 * Remembers process, window and element from one reading and checks a later one in that order,
 * naming the first difference.
 */
#include "delivery/PasteDestination.h"

PasteDestination::PasteDestination() : PasteDestination(PasteTarget::read(false)) {}

PasteDestination::PasteDestination(const PasteTarget& at) : element(at.element) {
    if (at.front) {
        pid = at.front->pid;
        window = at.front->window;
    }
}

std::optional<QString> PasteDestination::mismatch() const { return mismatch(PasteTarget::read(false)); }

std::optional<QString> PasteDestination::mismatch(const PasteTarget& now) const {
    // An empty pid, from a start without a front window, counts as a mismatch.
    if (!pid || !now.front || now.front->pid != *pid) return frontApp;
    if (window && now.window() != window) return windowMoved;
    // An element unknown at the start is not compared.
    if (element) {
        if (!now.element) return elementUnreadable;
        if (*now.element != *element) return elementMoved;
    }
    return std::nullopt;
}
