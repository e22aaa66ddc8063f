#pragma once
#include "delivery/Terminals.h"
#include "platform/Accessibility.h"
#include "platform/Workspace.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

// Where a paste would land now, read in one go: the front window, the focused element and the key
// that pastes there. The front window is a round trip to the display server, which may be held by
// another program's grab, and the focus may be a question to the target itself: `look()` reads on a
// thread of its own, so the main thread never waits for either, and its questions to the
// accessibility bus end within `lookMs` all together, so a paste never waits long on them.
struct PasteTarget {
    static constexpr int lookMs = 50;

    std::optional<FrontWindow> front;
    std::optional<AxElement> element;
    PasteKey key = PasteKey::controlV;
    bool ownUndo = false;  // our own web assistant's box, or a terminal: no extra undo there
    // The box's text as a paste finds it (by look() only): whether the paste before changed it.
    std::optional<QString> text;

    qint32 pid() const { return front ? front->pid : 0; }
    std::optional<quint64> window() const { return front ? std::optional(front->window) : std::nullopt; }
    QString appName() const;

    // Reads on the calling thread; the key and `ownUndo` only for a paste (they may ask the target).
    static PasteTarget read(bool forPaste = true);
    // read() on the paste thread; the answer is delivered to the caller's event loop.
    static QFuture<PasteTarget> look(bool forPaste = true);
    // Runs `work` on the paste thread, after the looks asked for before it.
    template <class F>
    static auto onPasteThread(F work) -> QFuture<decltype(work())>;

private:
    static QThreadPool& pool();
};

template <class F>
auto PasteTarget::onPasteThread(F work) -> QFuture<decltype(work())> {
    return QtConcurrent::run(&pool(), std::move(work));
}
