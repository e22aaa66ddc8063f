#include "delivery/PasteTarget.h"

#include "delivery/FocusTarget.h"
#include "platform/WorkerPool.h"

namespace {
// One thread: its X connection is opened once and looks keep their order.
WorkerPool::Kept kept(QStringLiteral("paste-target"), 1);
}  // namespace

QThreadPool& PasteTarget::pool() { return kept(); }

QString PasteTarget::appName() const {
    return front && !front->appName().isEmpty() ? front->appName() : QStringLiteral("?");
}

PasteTarget PasteTarget::read(bool forPaste) {
    PasteTarget t;
    t.front = Workspace::shared().front();
    t.element = FocusTarget::focused();
    if (!forPaste) return t;
    if (t.front)
        t.key = Terminals::pasteKey(*t.front, [] { return FocusTarget::inTerminal(); },
                                    [] { return FocusTarget::focusedRole(); });
    t.ownUndo = t.key != PasteKey::controlV || FocusTarget::isKestuAIInput(t.element);
    return t;
}

QFuture<PasteTarget> PasteTarget::look(bool forPaste) {
    return onPasteThread([forPaste] {
        const Accessibility::Deadline within(lookMs);
        PasteTarget t = read(forPaste);
        // Asked of the box itself: on this thread the main thread stays free to hand over our data.
        if (forPaste && t.element && !t.ownUndo)
            t.text = Accessibility::shared().attribute(*t.element, Accessibility::Attribute::value);
        return t;
    });
}
