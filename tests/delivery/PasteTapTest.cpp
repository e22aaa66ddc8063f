#include "DeliveryFixture.h"
#include "delivery/PasteTap.h"
#include "platform/memory/MemoryEventTap.h"

#include <QTest>

namespace {
InputEvent down(int code, uint64_t flags, bool repeat = false, double time = 1.0) {
    InputEvent e;
    e.kind = InputEvent::Kind::keyDown;
    e.code = code;
    e.flags = flags;
    e.repeat = repeat;
    e.time = time;
    return e;
}
InputEvent up(int code) {
    InputEvent e;
    e.kind = InputEvent::Kind::keyUp;
    e.code = code;
    return e;
}
}

struct PasteTapTest : DeliveryFixture {
    MemoryEventTap events;
    std::unique_ptr<PasteTap> tap;
    void SetUp() override {
        DeliveryFixture::SetUp();
        tap = std::make_unique<PasteTap>(events);
        tap->start();
    }
    void TearDown() override {
        tap.reset();
        DeliveryFixture::TearDown();
    }
};

TEST_F(PasteTapTest, GrabsCtrlVOnlyWhileSomethingIsHeld) {
    EXPECT_TRUE(events.grabs().isEmpty());
    Paster::hold(png(), "words", board);
    ASSERT_EQ(events.grabs().size(), 1);
    EXPECT_EQ(events.grabs()[0].code, SyntheticKeys::keyV);
    EXPECT_EQ(events.grabs()[0].flags, ctrl);
    Paster::clearBundle();
    EXPECT_TRUE(events.grabs().isEmpty());
}

TEST_F(PasteTapTest, UsersCtrlVIsSwallowedAndRePastesAfterTheKeyIsReleased) {
    Paster::hold(png(), "words", board);
    EXPECT_TRUE(events.inject(down(SyntheticKeys::keyV, ctrl)));
    EXPECT_TRUE(keys.pressed.isEmpty());  // the keyboard is still grabbed
    events.inject(up(SyntheticKeys::keyV));
    EXPECT_TRUE(QTest::qWaitFor([&] { return keys.pressed.size() == 2; }, 10000));
    EXPECT_EQ(board.read().text, "words");
}

TEST_F(PasteTapTest, OurOwnKeysPassUntouched) {
    Paster::hold(png(), "words", board);
    UndoGroup::pasted(true);
    UndoGroup::pasted(false);
    SyntheticKeys::send(SyntheticKeys::keyV, ctrl);
    EXPECT_FALSE(events.inject(down(SyntheticKeys::keyV, ctrl, false, 7.0)));
    SyntheticKeys::send(SyntheticKeys::keyZ, ctrl);
    events.inject(down(SyntheticKeys::keyZ, ctrl));
    ASSERT_TRUE(UndoGroup::current());  // neither undone nor ended
    EXPECT_TRUE(Paster::bundle());
    // The same Ctrl+V from xdotool, unannounced, is the user's.
    EXPECT_TRUE(events.inject(down(SyntheticKeys::keyV, ctrl, false, 8.0)));
}

TEST_F(PasteTapTest, DuringAnUpdateRestartCtrlVReachesTheApplication) {
    Paster::hold(png(), "words", board);
    hooks.restart = true;
    EXPECT_FALSE(events.inject(down(SyntheticKeys::keyV, ctrl)));
    events.inject(up(SyntheticKeys::keyV));
    QTest::qWait(300);
    EXPECT_TRUE(keys.pressed.isEmpty());
}

TEST_F(PasteTapTest, OtherKeysEndTheGroupCtrlZUndoesIt) {
    const auto group = [] {
        UndoGroup::pasted(true);
        UndoGroup::pasted(false);
    };
    group();
    events.inject(down(0, 0));  // "a"
    EXPECT_FALSE(UndoGroup::current());
    group();
    events.inject(down(SyntheticKeys::keyV, ctrlShift));
    EXPECT_FALSE(UndoGroup::current());
    group();
    events.inject(down(SyntheticKeys::keyV, ctrl, true));  // held Ctrl+V repeating
    EXPECT_TRUE(UndoGroup::current());
    InputEvent shift;
    shift.kind = InputEvent::Kind::flagsChanged;
    shift.flags = ModifierFlag::shift;
    events.inject(shift);
    EXPECT_TRUE(UndoGroup::current());
    events.inject(down(SyntheticKeys::keyZ, ctrl));
    EXPECT_FALSE(UndoGroup::current());
    EXPECT_TRUE(QTest::qWaitFor([&] { return keys.pressed.size() == 1; }, 10000));
    EXPECT_EQ(keys.pressed[0], (Press{SyntheticKeys::keyZ, ctrl}));
}

TEST_F(PasteTapTest, StaleBundleLetsTheKeyThroughAndEndsTheGroup) {
    Paster::hold(png(), "words", board);
    UndoGroup::pasted(true);
    board.write(PasteItem{std::nullopt, QString("copied")});
    EXPECT_FALSE(events.inject(down(SyntheticKeys::keyV, ctrl)));
    EXPECT_FALSE(UndoGroup::current());
    EXPECT_FALSE(Paster::bundle());
}
