/*
 * Counts the pastes made in one spot and, on the user's undo, presses Ctrl+Z for the earlier ones.
 * pasted() starts or extends the single static group; undo() takes it away, checks that the spot
 * is still the same and starts pressExtra, which runs on from the event loop.
 */
#include "delivery/UndoGroup.h"

#include "platform/MainThread.h"
#include "delivery/DeliveryHooks.h"
#include "delivery/FocusTarget.h"
#include "delivery/PasteTarget.h"
#include "delivery/SyntheticKeys.h"
#include "delivery/Terminals.h"
#include "base/PointLog.h"
#include "platform/Keys.h"

#include <QElapsedTimer>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace {
using namespace std::chrono_literals;

// Waits while a modifier is held, at most 0.4 s; true when they are all up.
QCoro::Task<bool> modifiersReleased() {
    QElapsedTimer waited;
    waited.start();
    while (Keys::shared().heldModifiers() != 0 && waited.elapsed() < 400) co_await QCoro::sleepFor(10ms);
    co_return Keys::shared().heldModifiers() == 0;
}

QCoro::Task<> pressExtra(qint64 extra) {
    // Leaves time for the application's own undo before the extra ones. If a modifier stays down
    // too long, the loop stops and the remaining presses are dropped.
    co_await QCoro::sleepFor(150ms);
    qint64 pressed = 0;
    for (qint64 i = 0; i < extra; ++i) {
        // An undo pressed while the user still holds a modifier would become another shortcut.
        if (!co_await modifiersReleased()) break;
        UndoGroup::pressUndo();
        ++pressed;
        if (i + 1 < extra) co_await QCoro::sleepFor(120ms);
    }
    PointLog::write(QStringLiteral("Ctrl+Z 一组撤: 补按 %1 次").arg(pressed));
}
}

namespace UndoGroup {

std::optional<Group>& current() {
    static std::optional<Group> group;
    return group;
}

void clear() { current().reset(); }

// The element decides when the group has one, then the window. With neither recorded, the spot
// matches only if neither is known now.
bool sameSpot(const Group& group, const std::optional<AxElement>& element, const std::optional<quint64>& window) {
    if (group.element) return element && *element == *group.element;
    if (group.window) return window && *window == *group.window;
    return !element && !window;
}

void pasted(bool fresh) { pasted(fresh, PasteTarget::read()); }

void pasted(bool fresh, const PasteTarget& at) {
    assertMainThread();
    auto& group = current();
    if (!fresh && group && group->pid == at.pid() && sameSpot(*group, at.element, at.window())) {
        // Equal text before both pastes means the previous one changed nothing, so the new paste
        // takes over its place in the count. An image ignored by a text box and then a text leave
        // the count at 1.
        const bool lastMadeNoStep = group->text && at.text && *group->text == *at.text;
        if (!lastMadeNoStep) ++group->count;
        group->at = DeliveryHooks::shared().now();
        group->text = at.text;
        return;
    }
    group = Group{1, at.pid(), at.element, at.window(), DeliveryHooks::shared().now(), at.ownUndo, at.text};
}

bool undo() {
    assertMainThread();
    // The group is taken away even when a check below fails, so a second Ctrl+Z cannot replay it.
    const auto group = std::exchange(current(), std::nullopt);
    if (!group || group->count <= 1 || group->skip) return false;
    if (group->at.msecsTo(DeliveryHooks::shared().now()) >= 30000) return false;
    if (FocusTarget::frontPid() != group->pid) return false;
    if (!sameSpot(*group, FocusTarget::focused(), FocusTarget::focusedWindow())) return false;
    if (Terminals::front()) return false;  // a terminal never gets a synthetic Ctrl+Z
    // Three pastes need two extra presses. The task goes on by itself after the call, so undo()
    // returns before the first press.
    pressExtra(group->count - 1);
    return true;
}

void pressUndo() { SyntheticKeys::send(SyntheticKeys::keyZ, ModifierFlag::control); }
}
