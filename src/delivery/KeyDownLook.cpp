/*
 * Derives whereabouts and box text from one target reading, so they describe the same window and
 * element.
 */
#include "delivery/KeyDownLook.h"

#include "delivery/FocusTarget.h"

KeyDownLook KeyDownLook::read() {
    KeyDownLook out;
    // False leaves key and ownUndo at their defaults.
    out.target = PasteTarget::read(false);
    out.whereabouts = FocusTarget::whereabouts(out.target.front, out.target.element);
    if (out.target.element) out.focusedText = FocusTarget::string(*out.target.element, Accessibility::Attribute::value);
    return out;
}

QFuture<KeyDownLook> KeyDownLook::look() {
    return PasteTarget::onPasteThread([] {
        const Accessibility::Deadline within(lookMs);
        return read();
    });
}
