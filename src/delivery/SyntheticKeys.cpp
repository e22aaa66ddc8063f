/*
 * Keeps two short lists that tell our own key presses from the user's. send() adds an expectation
 * before pressing; claim() turns a matching one into a claimed press, which ours() can then
 * recognise again by code and time. Entries lapse after a second, and each lookup first clears the
 * stale ones.
 */
#include "delivery/SyntheticKeys.h"

#include "platform/MainThread.h"
#include "platform/Keys.h"

#include <QElapsedTimer>
#include <QList>

namespace {
struct Expected {
    int code;
    uint64_t flags;
    qint64 until;
};
struct Claimed {
    int code;
    double time;
    qint64 until;
};

QElapsedTimer& since() {
    static QElapsedTimer c = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return c;
}
QList<Expected> expected;
QList<Claimed> claimed;

void expire() {
    const qint64 now = since().elapsed();
    expected.removeIf([now](const Expected& e) { return e.until < now; });
    claimed.removeIf([now](const Claimed& c) { return c.until < now; });
}

bool consume(const InputEvent& press) {
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Flag bits outside the combo mask are ignored. Only the first match is removed, so two
        // identical sends answer for two presses.
        if (expected[i].code == press.code && expected[i].flags == (press.flags & ModifierFlag::combo)) {
            expected.removeAt(i);
            return true;
        }
    }
    return false;
}
}

namespace SyntheticKeys {
bool send(int code, uint64_t flags) {
    assertMainThread();
    expire();
    expected.append({code, flags, since().elapsed() + 1000});
    if (Keys::shared().press(code, flags)) return true;
    // Takes back the entry just added; left in place, it could match a user's press.
    expected.removeLast();
    return false;
}

bool claim(const InputEvent& press) {
    expire();
    if (press.kind != InputEvent::Kind::keyDown || !consume(press)) return false;
    claimed.append({press.code, press.time, since().elapsed() + 1000});
    return true;
}

bool ours(const InputEvent& press) {
    expire();
    // A claimed entry is not removed here, so asking again about the same press gives the same
    // answer until it lapses.
    for (const auto& c : claimed)
        if (c.code == press.code && c.time == press.time) return true;
    return consume(press);
}

void reset() {
    expected.clear();
    claimed.clear();
}
}
