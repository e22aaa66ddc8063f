/*
 * Plays scripted key, modifier and mouse events into a HoldKey through the fixture's tap and
 * checks which callbacks come out, in which order. The fixture holds the shared state: the chosen
 * triggers, the recorded key, the recording switch, a clock moved by hand and a count of synthetic
 * taps. A test fills in the settings, sets the handlers, calls start() and then injects events.
 * The big table compares whole callback sequences; the tests after it look at masking, live
 * settings, calls made from inside a callback, and the result of inject(), which is true when the
 * event was swallowed.
 */
#include "capture/HoldKey.h"
#include "TriggerFixture.h"

#include <gtest/gtest.h>

namespace {

using K = InputEvent::Kind;
constexpr uint64_t ctrl = ModifierFlag::control, alt = ModifierFlag::option, shift = ModifierFlag::shift,
                   fnFlag = ModifierFlag::function;
// The left and right key of a modifier have codes of their own but share one flag, so a case can
// tell left Option (58) from right Option (61) by code alone.
constexpr int leftAlt = 58, rightAlt = 61, leftShift = 56, leftCtrl = 59, keyP = 35, keyA = 0, escape = 53;

// One step of a scripted sequence: an input event, a pause (on the fixture's clock, for the arming time) or a call.
struct Step {
    // Decides which other field counts: event is read for input and ms for wait, while cancel and
    // limit use neither, so the helpers below leave the rest empty.
    enum class What { input, wait, cancel, limit } what = What::input;
    InputEvent event;
    int ms = 0;
};
// The time here is a stamp carried by the event and has no link to the fixture's clock.
// Combination cases express the length of a press through these stamps, modifier cases through
// wait().
Step in(K kind, int code, uint64_t flags, double time = 0, bool repeat = false) {
    return {Step::What::input, TriggerFixture::event(kind, code, flags, time, repeat), 0};
}
// The flags are those in force after the change, so a press of left Option is mods(leftAlt, alt)
// and its release is mods(leftAlt, 0). With another modifier still down, the release keeps that
// one's flag.
Step mods(int code, uint64_t flags) { return in(K::flagsChanged, code, flags); }
Step down(int code, uint64_t flags, double t = 0, bool repeat = false) { return in(K::keyDown, code, flags, t, repeat); }
Step up(int code, uint64_t flags, double t = 0) { return in(K::keyUp, code, flags, t); }
Step press(int button) { return in(K::buttonDown, button, 0); }
Step lift(int button) { return in(K::buttonUp, button, 0); }
Step wait(int ms) { return {Step::What::wait, {}, ms}; }
Step callCancel() { return {Step::What::cancel, {}, 0}; }
Step callLimit() { return {Step::What::limit, {}, 0}; }

const CustomKey ctrlAltP{CustomKey::Kind::combo, keyP, ctrl | alt, "P"};
// Zero flags mean that the key is wanted without modifiers. The table shows that fn is tolerated
// with it while Shift is not.
const CustomKey plainF5{CustomKey::Kind::combo, 96, 0, "F5"};
// A lone modifier is identified by its code, so its flags and label stay empty.
const CustomKey rightOption{CustomKey::Kind::modifier, rightAlt, 0, ""};
const CustomKey backButton{CustomKey::Kind::mouse, MouseButton::back, 0, ""};

// An empty calls string is a real expectation: no callback at all may fire.
struct Case {
    const char* name;
    PointKeySet keys;
    std::optional<CustomKey> custom;
    QList<Step> steps;
    QString calls;  // callbacks in order, "arm,begin,end"
};

// The fixture is shared between cases, so both settings are overwritten each time, even with an
// empty custom key. The HoldKey is local, so no press or toggle carries over from one case to the
// next.
QString run(TriggerFixture& f, const Case& c) {
    f.keys = c.keys;
    f.custom = c.custom;
    HoldKey hold(f.settings(), f.tap, f.clock);
    QStringList calls;
    hold.onBegin = [&] { calls << "begin"; };
    hold.onEnd = [&] { calls << "end"; };
    hold.onCancel = [&] { calls << "cancel"; };
    hold.onArm = [&] { calls << "arm"; };
    hold.onDisarm = [&] { calls << "disarm"; };
    // Called after all five handlers are in place, so that the first injected event already finds
    // them.
    hold.start();
    for (const Step& s : c.steps) {
        switch (s.what) {
        case Step::What::input: f.tap.inject(s.event); break;
        case Step::What::wait: f.clock.advance(s.ms); break;
        // This and the limit go straight to the HoldKey, as its owner would call them, and not
        // through the tap.
        case Step::What::cancel: hold.cancel(); break;
        case Step::What::limit: hold.endForRecordingLimit(); break;
        }
    }
    return calls.join(',');
}

// Leaves out custom on purpose: a recorded key can then be present without being chosen, which
// must keep it silent.
const PointKeySet builtIn{PointKey::fn, PointKey::leftOption};
const PointKeySet customOnly{PointKey::custom};
// With every trigger chosen, the cases can check that the Alt inside Ctrl+Alt+P does not set off
// left Option as well.
const PointKeySet all{PointKey::fn, PointKey::leftOption, PointKey::custom};

}

// A modifier arms at its press and begins once it has been down for the arming time, limit
// included: release after 219 ms gives "arm,disarm", after 220 ms "arm,begin,end". While it arms,
// a click, another key or Escape disarms it, and waiting longer does not bring it back. A second
// chosen modifier does not disturb it. After begin, other keys, clicks and modifiers are ignored,
// and Escape turns the end into a cancel.
TEST(HoldKey, TurnsEventSequencesIntoBeginEndAndCancel) {
    // A combination skips arming, and the stamps decide what its release means. Stamps 1.0 and 1.5
    // make a hold, which ends at key up. Stamps 1.0 and 1.1 make a tap, which leaves the capture
    // running: the repeated key up changes nothing, and the second press and release at 3.0 and
    // 3.1 bring the single end. That is why the case with the modifiers let go before a tapped key
    // expects just "begin".
    const QList<Case> cases{
        // Modifier triggers arm for 0.22 s.
        {"left Option held", builtIn, {}, {mods(leftAlt, alt), wait(450), mods(leftAlt, 0)}, "arm,begin,end"},
        {"left Option tapped", builtIn, {}, {mods(leftAlt, alt), wait(20), mods(leftAlt, 0), wait(300)}, "arm,disarm"},
        {"released just before the arming time", builtIn, {}, {mods(leftAlt, alt), wait(219), mods(leftAlt, 0), wait(300)}, "arm,disarm"},
        {"held exactly the arming time", builtIn, {}, {mods(leftAlt, alt), wait(220), mods(leftAlt, 0)}, "arm,begin,end"},
        {"click while arming", builtIn, {}, {mods(leftAlt, alt), press(0), wait(450), lift(0), mods(leftAlt, 0)}, "arm,disarm"},
        {"key while arming", builtIn, {}, {mods(leftAlt, alt), down(123, alt), wait(450), mods(leftAlt, 0)}, "arm,disarm"},
        {"Escape while arming", builtIn, {}, {mods(leftAlt, alt), down(escape, alt), wait(450), mods(leftAlt, 0)}, "arm,disarm"},
        {"Escape while held", builtIn, {}, {mods(leftAlt, alt), wait(450), down(escape, alt), mods(leftAlt, 0)}, "arm,begin,cancel"},
        {"another modifier already held", builtIn, {},
         {mods(leftShift, shift), mods(leftAlt, shift | alt), wait(450), mods(leftAlt, shift), mods(leftShift, 0)}, ""},
        {"second chosen modifier while arming", builtIn, {},
         {mods(leftAlt, alt), mods(63, alt | fnFlag), wait(450), mods(63, alt), mods(leftAlt, 0)}, "arm,begin,end"},
        {"release reported twice", builtIn, {}, {mods(leftAlt, alt), wait(450), mods(leftAlt, 0), mods(leftAlt, 0)}, "arm,begin,end"},
        {"release only from its own key", builtIn, {},
         {mods(leftAlt, alt), wait(450), mods(rightAlt, alt), mods(leftAlt, alt), mods(rightAlt, 0), wait(450),
          mods(leftAlt, alt), mods(leftAlt, 0)},
         "arm,begin,end"},
        {"other input while held", builtIn, {},
         {mods(leftAlt, alt), wait(450), down(keyA, alt), up(keyA, alt), press(0), lift(0), mods(leftShift, alt | shift),
          mods(leftShift, alt), mods(leftAlt, 0)},
         "arm,begin,end"},
        {"fn held", builtIn, {}, {mods(63, fnFlag), wait(450), mods(63, 0)}, "arm,begin,end"},
        {"left Option not chosen", {PointKey::fn}, {}, {mods(leftAlt, alt), wait(450), mods(leftAlt, 0)}, ""},
        {"recording limit", builtIn, {}, {mods(leftAlt, alt), wait(450), callLimit(), mods(leftAlt, 0)}, "arm,begin,end"},
        {"limit while arming", builtIn, {}, {mods(leftAlt, alt), callLimit(), wait(450), mods(leftAlt, 0)}, "arm,disarm"},
        {"cancel while idle", builtIn, {}, {callCancel()}, ""},
        {"cancel while arming", builtIn, {}, {mods(leftAlt, alt), callCancel(), wait(450), mods(leftAlt, 0)}, "arm,disarm"},
        // A recorded lone modifier.
        {"right Option recorded", customOnly, rightOption, {mods(rightAlt, alt), wait(450), mods(rightAlt, 0)}, "arm,begin,end"},
        {"custom chosen, none recorded", customOnly, {}, {mods(rightAlt, alt), wait(450), mods(rightAlt, 0)}, ""},
        // The recorded combination begins at once.
        {"combination held", all, ctrlAltP,
         {mods(leftCtrl, ctrl), mods(leftAlt, ctrl | alt), down(keyP, ctrl | alt, 1.0), up(keyP, ctrl | alt, 1.5),
          mods(leftAlt, ctrl), mods(leftCtrl, 0)},
         "begin,end"},
        {"combination tapped toggles", all, ctrlAltP,
         {down(keyP, ctrl | alt, 1.0), up(keyP, ctrl | alt, 1.1), up(keyP, ctrl | alt, 1.1), wait(50),
          down(keyP, ctrl | alt, 3.0), up(keyP, ctrl | alt, 3.1)},
         "begin,end"},
        {"Escape while toggled", all, ctrlAltP, {down(keyP, ctrl | alt, 1.0), up(keyP, ctrl | alt, 1.1), down(escape, 0)}, "begin,cancel"},
        {"combination with an extra modifier", customOnly, ctrlAltP,
         {down(keyP, ctrl | alt | shift, 1.0), up(keyP, ctrl | alt | shift, 2.0)}, "begin,end"},
        {"combination missing a modifier", customOnly, ctrlAltP, {down(keyP, ctrl, 1.0), up(keyP, ctrl, 2.0)}, ""},
        {"modifier released before the key", customOnly, ctrlAltP, {down(keyP, ctrl | alt, 1.0), up(keyP, 0, 2.0)}, "begin,end"},
        {"modifier released before a tapped key", customOnly, ctrlAltP, {down(keyP, ctrl | alt, 1.0), up(keyP, 0, 1.1)}, "begin"},
        {"key up without its press", customOnly, ctrlAltP, {up(keyP, ctrl | alt, 2.0)}, ""},
        {"auto-repetition", customOnly, ctrlAltP,
         {down(keyP, ctrl | alt, 1.0), down(keyP, ctrl | alt, 1.2, true), down(keyP, ctrl | alt, 1.3, true),
          up(keyP, ctrl | alt, 1.4)},
         "begin,end"},
        {"combination not chosen", builtIn, ctrlAltP, {down(keyP, ctrl | alt, 1.0), up(keyP, ctrl | alt, 2.0)}, ""},
        {"plain F-key with fn only", customOnly, plainF5, {down(96, fnFlag, 1.0), up(96, fnFlag, 2.0)}, "begin,end"},
        {"plain F-key with Shift", customOnly, plainF5, {down(96, shift, 1.0), up(96, shift, 2.0)}, ""},
        // The recorded mouse button.
        {"mouse button", customOnly, backButton, {press(MouseButton::back), lift(MouseButton::back)}, "begin,end"},
        {"mouse button during arming", all, backButton,
         {mods(leftAlt, alt), press(MouseButton::back), wait(450), mods(leftAlt, 0), lift(MouseButton::back)}, "arm,begin,end"},
        {"other mouse button", customOnly, backButton, {press(MouseButton::forward), lift(MouseButton::forward)}, ""},
    };
    // One fixture serves the whole table and run() does not set its clock back, so cases may rely
    // on the length of their waits but not on absolute clock times.
    TriggerFixture f;
    for (const Case& c : cases) EXPECT_EQ(run(f, c), c.calls) << c.name;
}

// The order matters as much as the count. The begin handler writes down how many synthetic taps
// had been sent when it ran, so a tap sent after begin would show as "begin after 0 taps" and fail
// although the final count is right.
TEST(HoldKey, ArmedAltOrSuperHoldIsMaskedAsAChordBeforeTheCaptureBegins) {
    const CustomKey leftCtrlKey{CustomKey::Kind::modifier, leftCtrl, 0, ""};
    const CustomKey leftSuper{CustomKey::Kind::modifier, 55, 0, ""};
    constexpr uint64_t super = ModifierFlag::command;
    struct Row {
        Case c;
        // The number of synthetic taps expected over the whole row. In these rows the case's calls
        // string serves just to say whether a begin is expected.
        int taps;
    };
    // One tap is expected for Alt and Super holds that reach begin. Holds of fn or Control get
    // none, a combination gets none although it contains Alt, and an Option press that is disarmed
    // before the arming time gets none either.
    const QList<Row> rows{
        {{"left Option held", builtIn, {}, {mods(leftAlt, alt), wait(450), mods(leftAlt, 0)}, "begin,end"}, 1},
        {{"left Option tapped", builtIn, {}, {mods(leftAlt, alt), wait(20), mods(leftAlt, 0), wait(300)}, ""}, 0},
        {{"key while arming", builtIn, {}, {mods(leftAlt, alt), down(keyA, alt), wait(450), mods(leftAlt, 0)}, ""}, 0},
        {{"fn held", builtIn, {}, {mods(63, fnFlag), wait(450), mods(63, 0)}, "begin,end"}, 0},
        {{"right Option recorded", customOnly, rightOption, {mods(rightAlt, alt), wait(450), mods(rightAlt, 0)}, "begin,end"}, 1},
        {{"left Super recorded", customOnly, leftSuper, {mods(55, super), wait(450), mods(55, 0)}, "begin,end"}, 1},
        {{"left Control recorded", customOnly, leftCtrlKey, {mods(leftCtrl, ctrl), wait(450), mods(leftCtrl, 0)}, "begin,end"}, 0},
        {{"combination held", all, ctrlAltP,
          {mods(leftCtrl, ctrl), mods(leftAlt, ctrl | alt), down(keyP, ctrl | alt, 1.0), up(keyP, ctrl | alt, 1.5),
           mods(leftAlt, ctrl), mods(leftCtrl, 0)},
          "begin,end"},
         0},
    };
    TriggerFixture f;
    for (const Row& r : rows) {
        // The counter lives in the shared fixture and would otherwise carry the taps of earlier
        // rows.
        f.synthetic.unboundTaps = 0;
        QStringList order;
        f.keys = r.c.keys;
        f.custom = r.c.custom;
        HoldKey hold(f.settings(), f.tap, f.clock);
        hold.onBegin = [&] { order << QString("begin after %1 taps").arg(f.synthetic.unboundTaps); };
        hold.start();
        for (const Step& s : r.c.steps) {
            // Rows here may contain input and wait steps only; a cancel or limit step would fall
            // into the else branch and be injected as an empty event.
            if (s.what == Step::What::wait)
                f.clock.advance(s.ms);
            else
                f.tap.inject(s.event);
        }
        EXPECT_EQ(f.synthetic.unboundTaps, r.taps) << r.c.name;
        // Builds the expected order from the row: an empty list where no begin is due, otherwise
        // one entry such as "begin after 1 taps".
        const QStringList begun = r.c.calls.isEmpty() ? QStringList() : QStringList{QString("begin after %1 taps").arg(r.taps)};
        EXPECT_EQ(order, begun) << r.c.name;
    }
}

// These sequences do fire when recording is off: the first would give "arm,begin,end". With the
// switch on, even arm must stay away.
TEST(HoldKey, RecordingSilencesEveryTrigger) {
    TriggerFixture f;
    f.recording = true;
    for (const Case& c : {Case{"modifier", builtIn, {}, {mods(leftAlt, alt), wait(450), mods(leftAlt, 0)}, ""},
                          Case{"combination", customOnly, ctrlAltP, {down(keyP, ctrl | alt, 1), up(keyP, ctrl | alt, 2)}, ""},
                          Case{"button", customOnly, backButton, {press(3), lift(3)}, ""}})
        EXPECT_EQ(run(f, c), c.calls) << c.name;
}

// The HoldKey is built and started before the settings are assigned, and it is not restarted when
// they change, so it has to look them up while events arrive.
TEST(HoldKey, SettingsAreReadAtEveryEvent) {
    TriggerFixture f;
    HoldKey hold(f.settings(), f.tap, f.clock);
    QStringList calls;
    hold.onBegin = [&] { calls << "begin"; };
    hold.onEnd = [&] { calls << "end"; };
    hold.start();
    f.keys = {PointKey::fn};
    f.tap.inject(TriggerFixture::event(K::flagsChanged, leftAlt, alt));
    // Well beyond the arming time, so left Option would begin here if it were chosen. The final
    // check for a single "begin,end" proves it did not.
    f.clock.advance(300);
    f.tap.inject(TriggerFixture::event(K::flagsChanged, leftAlt, 0));
    f.keys = {PointKey::custom};
    f.custom = ctrlAltP;
    f.tap.inject(TriggerFixture::event(K::keyDown, keyP, ctrl | alt, 1.0));
    // Between press and release the active trigger can be queried. The label joins the modifier
    // names with the stored key name.
    EXPECT_EQ(hold.current(), PointKey::custom);
    EXPECT_TRUE(hold.currentCanToggle());
    EXPECT_EQ(hold.currentLabel(), "Ctrl+Alt+P");
    // A full 1.0 after the press, so this counts as a hold and ends the capture instead of
    // toggling it.
    f.tap.inject(TriggerFixture::event(K::keyUp, keyP, ctrl | alt, 2.0));
    EXPECT_EQ(calls.join(','), "begin,end");
}

// Calling cancel() inside onBegin re-enters the HoldKey while it is still handling the key press.
// Its state must therefore be complete before begin is called and cleared before cancel is called.
TEST(HoldKey, CallbacksFindAConsistentState) {
    TriggerFixture f;
    f.keys = {PointKey::custom};
    f.custom = ctrlAltP;
    HoldKey hold(f.settings(), f.tap, f.clock);
    QStringList calls;
    // The session gives up inside begin (a gate failed): cancel from within the callback.
    hold.onBegin = [&] {
        calls << "begin";
        EXPECT_EQ(hold.current(), PointKey::custom);
        hold.cancel();
    };
    hold.onCancel = [&] {
        calls << "cancel";
        EXPECT_FALSE(hold.current());
        EXPECT_FALSE(hold.toggled());
    };
    hold.onEnd = [&] { calls << "end"; };
    hold.start();
    f.tap.inject(TriggerFixture::event(K::keyDown, keyP, ctrl | alt, 1.0));
    // Only 0.1 after the press, so without the cancel this would be a tap that leaves the capture
    // toggled on. After it, the release must add neither an end nor a toggle.
    f.tap.inject(TriggerFixture::event(K::keyUp, keyP, ctrl | alt, 1.1));
    EXPECT_EQ(calls.join(','), "begin,cancel");
    EXPECT_FALSE(hold.current());
}

TEST(KeyTap, SwallowsOnlyTheChosenCombinationAndLogsIt) {
    TriggerFixture f;
    f.keys = all;
    f.custom = ctrlAltP;
    HoldKey hold(f.settings(), f.tap, f.clock);
    hold.start();
    EXPECT_TRUE(f.tap.inject(TriggerFixture::event(K::keyDown, keyP, ctrl | alt, 10.0)));
    // Repeats are swallowed like the first press; otherwise the window would receive the key for
    // as long as it is held.
    EXPECT_TRUE(f.tap.inject(TriggerFixture::event(K::keyDown, keyP, ctrl | alt, 10.25, true)));
    EXPECT_TRUE(f.tap.inject(TriggerFixture::event(K::keyUp, keyP, ctrl | alt, 10.5)));
    EXPECT_FALSE(f.tap.inject(TriggerFixture::event(K::keyDown, keyP, ctrl, 11.0)));  // Ctrl+P reaches the window
    EXPECT_FALSE(f.tap.inject(TriggerFixture::event(K::keyDown, escape, 0, 11.5)));
    const QString log = f.log();
    // The log gives the event's stamp with three decimals, so 10.25 is expected as 10.250.
    EXPECT_TRUE(log.contains("触发键 custom 按下 时刻 10.000\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("触发键 custom 按下(连发) 时刻 10.250\n")) << log.toStdString();
    EXPECT_TRUE(log.contains("触发键 custom 松开 时刻 10.500\n")) << log.toStdString();
    // Press, repeat and release make three entries. Ctrl+P and Escape went through the same tap
    // and must leave no trace in the log.
    EXPECT_EQ(log.count("触发键"), 3);  // nothing else typed is logged

    // Switching the combination off or starting a recording releases the grab.
    f.keys = builtIn;
    // The changed settings are picked up when an event arrives, so an unrelated key is sent first
    // and the grabs are looked at afterwards.
    f.tap.inject(TriggerFixture::event(K::keyDown, keyA, 0));
    EXPECT_TRUE(f.tap.grabs().isEmpty());
    EXPECT_FALSE(f.tap.inject(TriggerFixture::event(K::keyDown, keyP, ctrl | alt, 12.0)));
    f.keys = all;
    // The combination is chosen again, which leaves the recording switch as the sole reason for
    // the last press to pass through.
    f.recording = true;
    f.tap.inject(TriggerFixture::event(K::keyDown, keyA, 0));
    EXPECT_FALSE(f.tap.inject(TriggerFixture::event(K::keyDown, keyP, ctrl | alt, 13.0)));
}

TEST(ButtonTap, SwallowsTheChosenExtraButtonOnly) {
    TriggerFixture f;
    f.keys = customOnly;
    f.custom = CustomKey{CustomKey::Kind::mouse, MouseButton::middle, 0, ""};
    HoldKey hold(f.settings(), f.tap, f.clock);
    hold.start();
    EXPECT_TRUE(f.tap.inject(TriggerFixture::event(K::buttonDown, MouseButton::middle, 0)));
    // The release is swallowed along with the press, so the window does not see a button go up
    // that it never saw go down.
    EXPECT_TRUE(f.tap.inject(TriggerFixture::event(K::buttonUp, MouseButton::middle, 0)));
    EXPECT_FALSE(f.tap.inject(TriggerFixture::event(K::buttonDown, MouseButton::left, 0)));
    // A stored trigger naming the left button is never grabbed.
    f.custom = CustomKey{CustomKey::Kind::mouse, MouseButton::left, 0, ""};
    // Applies the new setting directly, without waiting for an event.
    hold.restartTaps();
    EXPECT_TRUE(f.tap.grabs().isEmpty());
}
