/*
 * Checks how key and button grabs are matched and how the in-memory tap applies them. The first
 * test compares single grabs with hand-built events. The others feed events through inject, whose
 * result tells whether the event was swallowed, and follow the tap through start, a refused grab
 * and a dropped connection.
 */
#include "platform/memory/MemoryEventTap.h"

#include <gtest/gtest.h>

namespace {

InputEvent key(InputEvent::Kind kind, int code, uint64_t flags) {
    InputEvent e;
    e.kind = kind;
    e.code = code;
    e.flags = flags;
    return e;
}

using K = InputEvent::Kind;
constexpr uint64_t ctrl = ModifierFlag::control, alt = ModifierFlag::option, shift = ModifierFlag::shift,
                   cmd = ModifierFlag::command, fn = ModifierFlag::function;

}

TEST(EventTapGrab, MatchesExactlyOrWithExtras) {
    EventTap::Grab ctrlAltP{EventTap::Grab::Device::keyboard, 35, ctrl | alt, true};
    // The last field is false here, so command held as well spoils the match, while fn is
    // tolerated. In ctrlAltP it is true, and adding shift still matches.
    EventTap::Grab plainF5{EventTap::Grab::Device::keyboard, 96, 0, false};
    // With no flags given, a press with control held still matches. The device must agree too: key
    // code 2 does not pass for button 2.
    EventTap::Grab middle{EventTap::Grab::Device::mouse, 2};
    struct Case {
        const EventTap::Grab& grab;
        InputEvent event;
        bool match;
    } cases[] = {
        {ctrlAltP, key(K::keyDown, 35, ctrl | alt), true},
        {ctrlAltP, key(K::keyDown, 35, ctrl | alt | shift), true},
        {ctrlAltP, key(K::keyDown, 35, ctrl), false},
        {ctrlAltP, key(K::keyDown, 31, ctrl | alt), false},
        {ctrlAltP, key(K::keyUp, 35, ctrl | alt), false},
        {plainF5, key(K::keyDown, 96, 0), true},
        {plainF5, key(K::keyDown, 96, fn), true},
        {plainF5, key(K::keyDown, 96, cmd), false},
        {middle, key(K::buttonDown, 2, ctrl), true},
        {middle, key(K::buttonDown, 3, 0), false},
        {middle, key(K::keyDown, 2, 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.grab.matches(c.event), c.match) << "code " << c.event.code << " flags " << c.event.flags;
}

TEST(MemoryEventTap, SwallowsOnlyWhatTheOwnerClaimsUntilRelease) {
    MemoryEventTap tap;
    tap.start();
    int owner = 0;
    QList<InputEvent> seen;
    QObject::connect(&tap, &EventTap::input, [&](const InputEvent& e) { seen.append(e); });
    // The grab's callback captures this by reference, so changing it later alters the answer of
    // the grab already set.
    bool claim = true;
    tap.setGrabs(&owner, {{EventTap::Grab::Device::keyboard, 35, ctrl | alt, true}},
                 [&](const InputEvent&) { return claim; });

    EXPECT_TRUE(tap.inject(key(K::keyDown, 35, ctrl | alt)));
    EXPECT_TRUE(tap.inject(key(K::keyUp, 35, 0))); // the release goes with its press
    // Control without option does not satisfy the grab, so this press passes through, and its
    // release with it.
    EXPECT_FALSE(tap.inject(key(K::keyDown, 35, ctrl)));
    EXPECT_FALSE(tap.inject(key(K::keyUp, 35, ctrl)));
    claim = false;
    EXPECT_FALSE(tap.inject(key(K::keyDown, 35, ctrl | alt)));
    EXPECT_EQ(seen.size(), 5); // watching sees everything, swallowed or not

    tap.releaseGrabs(&owner);
    EXPECT_TRUE(tap.grabs().isEmpty());
}

TEST(MemoryEventTap, RefusedGrabOrLostConnectionDisablesUntilRestarted) {
    MemoryEventTap tap;
    int owner = 0;
    EXPECT_FALSE(tap.enabled());
    tap.start();
    EXPECT_TRUE(tap.enabled());
    tap.refuseGrabs(true);
    tap.setGrabs(&owner, {{EventTap::Grab::Device::mouse, 3}}, [](const InputEvent&) { return true; });
    EXPECT_FALSE(tap.enabled());
    EXPECT_FALSE(tap.inject(key(K::buttonDown, 3, 0)));
    tap.refuseGrabs(false);
    // The grab set while grabs were refused works after this start, without a second setGrabs
    // call.
    tap.start();
    EXPECT_TRUE(tap.enabled());
    EXPECT_TRUE(tap.inject(key(K::buttonDown, 3, 0)));
    tap.dropConnection();
    EXPECT_FALSE(tap.enabled());
}
