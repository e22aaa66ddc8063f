/*
 * Drives a KeyRecorder with injected events and checks which trigger it stores, then follows the
 * settings row built on top of it. Events reach the recorder through the fixture's tap; an
 * accepted one is written to the fixture's settings, switches the custom trigger on and ends the
 * recording, while a refused one leaves a note and keeps it going. The row reads those same
 * settings and the recorder's state for its texts. The last tests cover the labels and the rules
 * that follow from the kind of trigger recorded.
 */
#include "capture/CustomKeyRow.h"
#include "capture/KeyRecorder.h"
#include "base/L.h"
#include "TriggerFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using K = InputEvent::Kind;
constexpr uint64_t ctrl = ModifierFlag::control, alt = ModifierFlag::option, shift = ModifierFlag::shift,
                   cmd = ModifierFlag::command, fnFlag = ModifierFlag::function;

// The text is what the key typed, and the stored label comes from it: "a" becomes "A". Without
// text, the label has to come from the code.
InputEvent key(int code, uint64_t flags, const QString& text = {}) {
    return TriggerFixture::event(K::keyDown, code, flags, 0, false, text);
}
InputEvent mods(int code, uint64_t flags) { return TriggerFixture::event(K::flagsChanged, code, flags); }
// A press without a release is enough, since buttons are recorded as they go down.
InputEvent button(int code) { return TriggerFixture::event(K::buttonDown, code, 0); }

// Texts in the interface language of the test run.
template <typename... Args>
QString tr(const char* source, const Args&... args) {
    // The arguments fill the %@ and %ld places in the source text.
    return L(QString::fromUtf8(source), args...);
}
QString refusal() { return tr("单个键会挡住打字，请按组合键或 F 键。"); }

struct Case {
    const char* name;
    QList<InputEvent> events;
    std::optional<CustomKey> saved;  // nothing: the previous trigger stays
    // The state expected after the last event. Together with an empty saved value it separates a
    // refusal, which goes on recording, from Escape, which stops without saving.
    bool stillRecording;
    QString note;
};

}

// A modifier alone is saved at its release, because a key may still follow: right Option then K
// stores Alt+K, and the later release of Option adds nothing. If a second modifier joins in,
// letting both go saves nothing and the recording goes on. The fn key neither counts as a modifier
// nor can be recorded by itself, so fn+F5 is stored with flags 0.
TEST(KeyRecorder, RecordsCombinationsLoneModifiersAndButtonsAndRefusesPlainKeys) {
    // Differs from every trigger the table can save, so a value left untouched cannot be mistaken
    // for a saved one.
    const CustomKey previous{CustomKey::Kind::mouse, 3, 0, ""};
    // Labels follow the key: F13 and Space have names of their own, while Escape with Super, sent
    // without text, falls back to its code as "#53".
    const QList<Case> cases{
        {"plain letter then Super+A", {key(0, 0, "a")}, {}, true, refusal()},
        {"Super+A", {mods(55, cmd), key(0, cmd, "a")}, CustomKey{CustomKey::Kind::combo, 0, cmd, "A"}, false, ""},
        {"Escape alone", {key(53, 0)}, {}, false, ""},
        {"Super+Escape", {key(53, cmd)}, CustomKey{CustomKey::Kind::combo, 53, cmd, "#53"}, false, ""},
        {"F13 alone", {key(105, 0)}, CustomKey{CustomKey::Kind::combo, 105, 0, "F13"}, false, ""},
        {"fn+F5", {key(96, fnFlag)}, CustomKey{CustomKey::Kind::combo, 96, 0, "F5"}, false, ""},
        {"right Option alone", {mods(61, alt), mods(61, 0)}, CustomKey{CustomKey::Kind::modifier, 61, 0, ""}, false, ""},
        {"right Option with K", {mods(61, alt), key(40, alt, "k"), mods(61, 0)},
         CustomKey{CustomKey::Kind::combo, 40, alt, "K"}, false, ""},
        {"right Option then Shift", {mods(61, alt), mods(56, alt | shift), mods(56, alt), mods(61, 0)}, {}, true, ""},
        {"fn alone", {mods(63, fnFlag), mods(63, 0)}, {}, true, ""},
        {"middle button", {button(MouseButton::middle)}, CustomKey{CustomKey::Kind::mouse, 2, 0, ""}, false, ""},
        {"left and right clicks", {button(MouseButton::left), button(MouseButton::right)}, {}, true, ""},
        {"Super+Space", {key(49, cmd, " ")}, CustomKey{CustomKey::Kind::combo, 49, cmd, "Space"}, false, ""},
        {"Ctrl+Alt+Shift+P keeps only the four", {key(35, ctrl | alt | shift | fnFlag, "p")},
         CustomKey{CustomKey::Kind::combo, 35, ctrl | alt | shift, "P"}, false, ""},
        {"a key without a code of ours", {key(-1, ctrl)}, {}, true, refusal()},
    };
    for (const Case& c : cases) {
        // A save changes the settings and stops the recorder, so each case gets new ones.
        TriggerFixture f;
        f.keys = {PointKey::fn};  // custom switched off: every save switches it on
        f.custom = previous;
        KeyRecorder recorder(f.tap);
        recorder.setSettings(f.settings());
        recorder.start();
        for (const InputEvent& e : c.events) f.tap.inject(e);
        EXPECT_EQ(f.custom, c.saved.value_or(previous)) << c.name;
        // Starting from fn alone, custom may appear among the chosen triggers just when something
        // was saved; cancelling must not switch it on.
        EXPECT_EQ(f.keys.contains(PointKey::custom), c.saved.has_value()) << c.name;
        EXPECT_EQ(recorder.recording(), c.stillRecording) << c.name;
        EXPECT_EQ(recorder.noteText(), c.note) << c.name;
    }
}

TEST(KeyRecorder, StoresTheAgreedJsonForm) {
    const CustomKey superA{CustomKey::Kind::combo, 0, cmd, "A"};
    EXPECT_EQ(superA.toJson(), R"({"kind":"combo","code":0,"flags":1048576,"key":"A"})");
    // 786432 is 262144 for Control plus 524288 for Option.
    EXPECT_EQ(CustomKey::fromJson(R"({"kind":"combo","code":35,"flags":786432,"key":"P"})"),
              (CustomKey{CustomKey::Kind::combo, 35, ctrl | alt, "P"}));
    // Missing flags make the whole text invalid. Reading them as 0 would turn a stored combination
    // into the bare P key.
    EXPECT_FALSE(CustomKey::fromJson(R"({"kind":"combo","code":35,"key":"P"})"));
}

TEST(KeyRecorder, OurWindowsDoNotActOnKeysWhileRecording) {
    TriggerFixture f;
    KeyRecorder recorder(f.tap);
    recorder.setSettings(f.settings());
    // Counts the key presses that get through to a widget of our own.
    struct Window : QWidget {
        int keys = 0;
        void keyPressEvent(QKeyEvent*) override { ++keys; }
    } window;
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    recorder.start();
    // sendEvent delivers at once, so the count can be checked on the next line. The same event is
    // sent again after stop(), which leaves the recording state as the one difference.
    QApplication::sendEvent(&window, &space);
    EXPECT_EQ(window.keys, 0);
    recorder.start();  // a second start changes nothing
    EXPECT_TRUE(recorder.recording());
    // One stop is enough even after two starts.
    recorder.stop();
    EXPECT_FALSE(recorder.recording());
    QApplication::sendEvent(&window, &space);
    EXPECT_EQ(window.keys, 1);
    f.tap.inject(key(0, cmd, "a"));  // no longer listening
    EXPECT_FALSE(f.custom);
}

TEST(CustomKeyRow, FollowsTheRecorderAndTheChosenTriggers) {
    TriggerFixture f;
    KeyRecorder recorder(f.tap);
    recorder.setSettings(f.settings());
    CustomKeyRow row(f.settings(), recorder);
    EXPECT_EQ(row.toggle()->text(), tr("自定义按键"));
    // With nothing recorded there is nothing to switch on.
    EXPECT_FALSE(row.toggle()->isEnabled());
    EXPECT_EQ(row.button()->text(), tr("录一个键…"));
    EXPECT_EQ(row.hint()->text(), tr("鼠标键、罗技等改键软件发的组合键都能录。"));

    row.button()->click();
    EXPECT_TRUE(recorder.recording());
    EXPECT_EQ(row.button()->text(), tr("取消"));
    EXPECT_EQ(row.hint()->text(), tr("按下想用的键：鼠标中键或侧键、右 Alt 这类单个修饰键、组合键或 F 键。Esc 取消。"));
    // A refused key replaces the hint but leaves the recording open, so the next combination is
    // still taken.
    f.tap.inject(key(0, 0, "a"));
    EXPECT_EQ(row.hint()->text(), refusal());
    f.tap.inject(key(0, cmd, "a"));
    EXPECT_FALSE(recorder.recording());
    row.rebuild();  // the settings page rebuilds on a change of the stored trigger
    EXPECT_EQ(row.toggle()->text(), tr("自定义：%@", "Super+A"));
    // Nobody ticked the box: saving the key also chose it.
    EXPECT_TRUE(row.toggle()->isChecked());
    EXPECT_EQ(row.button()->text(), tr("换一个键…"));

    // Takes custom out of the chosen triggers and leaves the others, here fn, alone.
    row.toggle()->click();
    EXPECT_FALSE(f.keys.contains(PointKey::custom));
    EXPECT_TRUE(f.keys.contains(PointKey::fn));
}

// Button codes count from zero, so code 5 reads as button 6. A modifier's long title names its
// side and the short one drops it; a code that is no known modifier gives "?" in both.
// Combinations list modifiers in the fixed order Ctrl, Alt, Shift, Super, and 0x1E0000 has all
// four set.
TEST(CustomKey, LabelsForEveryKind) {
    struct Row {
        CustomKey key;
        QString title, shortTitle;
    } rows[] = {
        {{CustomKey::Kind::mouse, 2, 0, ""}, tr("鼠标中键"), tr("鼠标键")},
        {{CustomKey::Kind::mouse, 3, 0, ""}, tr("鼠标后退键"), tr("鼠标键")},
        {{CustomKey::Kind::mouse, 4, 0, ""}, tr("鼠标前进键"), tr("鼠标键")},
        {{CustomKey::Kind::mouse, 5, 0, ""}, tr("鼠标键 %ld", 6), tr("鼠标键")},
        {{CustomKey::Kind::modifier, 61, 0, ""}, tr("右 %@", "Alt"), "Alt"},
        {{CustomKey::Kind::modifier, 59, 0, ""}, tr("左 %@", "Ctrl"), "Ctrl"},
        {{CustomKey::Kind::modifier, 12, 0, ""}, "?", "?"},
        {{CustomKey::Kind::combo, 35, 0x1E0000, "P"}, "Ctrl+Alt+Shift+Super+P", "Ctrl+Alt+Shift+Super+P"},
        {{CustomKey::Kind::combo, 40, shift | cmd, "K"}, "Shift+Super+K", "Shift+Super+K"},
        {{CustomKey::Kind::combo, 96, 0, "F5"}, "F5", "F5"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.key.title(), r.title);
        EXPECT_EQ(r.key.shortTitle(), r.shortTitle);
    }
}

TEST(PointKey, ModifierAndToggleFollowTheRecordedTrigger) {
    const CustomKey leftOption{CustomKey::Kind::modifier, 58, 0, ""};
    const CustomKey combo{CustomKey::Kind::combo, 35, ctrl, "P"};
    const CustomKey mouse{CustomKey::Kind::mouse, 2, 0, ""};
    // Two codes stand for fn, so code that compares a key with the trigger has to test membership
    // in the set.
    EXPECT_EQ(PointKeys::modifier(PointKey::fn, {})->codes, (QSet<int>{63, 179}));
    EXPECT_EQ(PointKeys::modifier(PointKey::fn, {})->flag, fnFlag);
    // A recorded left Option must behave exactly like the built-in one.
    EXPECT_EQ(PointKeys::modifier(PointKey::custom, leftOption)->codes, PointKeys::modifier(PointKey::leftOption, {})->codes);
    // Only a recorded lone modifier yields something to arm on; a combination, a button or no
    // recording gives nothing.
    EXPECT_FALSE(PointKeys::modifier(PointKey::custom, combo));
    EXPECT_FALSE(PointKeys::modifier(PointKey::custom, mouse));
    EXPECT_FALSE(PointKeys::modifier(PointKey::custom, std::nullopt));
    // Toggling by a tap belongs to recorded combinations. The built-in left Option does not gain
    // it just because a combination is stored.
    EXPECT_TRUE(PointKeys::canToggle(PointKey::custom, combo));
    EXPECT_FALSE(PointKeys::canToggle(PointKey::custom, mouse));
    EXPECT_FALSE(PointKeys::canToggle(PointKey::leftOption, combo));
    EXPECT_EQ(PointKeys::title(PointKey::custom, std::nullopt), tr("自定义按键"));
    EXPECT_EQ(PointKeys::title(PointKey::custom, mouse), tr("自定义：%@", tr("鼠标中键")));
    EXPECT_FALSE(PointKeys::fnBusy());
}
