#include "DeliveryFixture.h"
#include "platform/memory/MemoryKeys.h"

#include <QTest>

using UndoGroupTest = DeliveryFixture;

namespace {
QList<MemoryKeys::Press> undos(const MemoryKeys& keys) {
    QList<MemoryKeys::Press> out;
    for (const auto& p : keys.pressed)
        if (p.code == SyntheticKeys::keyZ) out.append(p);
    return out;
}
}

TEST_F(UndoGroupTest, OneCtrlZUndoesImageAndText) {
    UndoGroup::pasted(true);
    UndoGroup::pasted(false);
    hooks.clock = hooks.clock.addSecs(29);
    UndoGroup::undo();
    EXPECT_FALSE(UndoGroup::current());
    EXPECT_TRUE(undos(keys).isEmpty());  // not before 150 ms
    EXPECT_TRUE(QTest::qWaitFor([&] { return undos(keys).size() == 1; }, 10000));
    EXPECT_EQ(undos(keys)[0], (MemoryKeys::Press{SyntheticKeys::keyZ, ctrl}));
    QTest::qWait(300);
    EXPECT_EQ(undos(keys).size(), 1);
}

TEST_F(UndoGroupTest, NoExtraUndo) {
    struct Case {
        const char* name;
        std::function<void(DeliveryFixture&)> before;
    };
    const Case cases[] = {
        {"single paste", [](DeliveryFixture&) { UndoGroup::pasted(true); }},
        {"30 s later",
         [](DeliveryFixture& f) {
             UndoGroup::pasted(true);
             UndoGroup::pasted(false);
             f.hooks.clock = f.hooks.clock.addSecs(30);
         }},
        {"another box",
         [](DeliveryFixture& f) {
             UndoGroup::pasted(true);
             UndoGroup::pasted(false);
             f.ax.focus = f.other;
         }},
        {"another application",
         [](DeliveryFixture& f) {
             UndoGroup::pasted(true);
             UndoGroup::pasted(false);
             f.focusXterm();
         }},
        {"a terminal's group",
         [](DeliveryFixture& f) {
             f.focusXterm();
             UndoGroup::pasted(true);
             UndoGroup::pasted(false);
         }},
        {"modifiers never released",
         [](DeliveryFixture& f) {
             UndoGroup::pasted(true);
             UndoGroup::pasted(false);
             f.keys.held = ModifierFlag::control;
         }},
    };
    for (const auto& c : cases) {
        focusEditor();
        keys.pressed.clear();
        keys.held = 0;
        c.before(*this);
        UndoGroup::undo();
        QTest::qWait(800);
        EXPECT_TRUE(undos(keys).isEmpty()) << c.name;
    }
}

TEST_F(UndoGroupTest, FreshPasteOrMovedFocusStartsANewGroup) {
    UndoGroup::pasted(true);
    UndoGroup::pasted(true);
    EXPECT_EQ(UndoGroup::current()->count, 1);
    ax.focus = other;
    UndoGroup::pasted(false);
    EXPECT_EQ(UndoGroup::current()->count, 1);
    EXPECT_EQ(UndoGroup::current()->element, other);
}

TEST_F(UndoGroupTest, WithoutAccessibilityTheSameAppGroups) {
    ax.trust = false;
    UndoGroup::pasted(true);
    UndoGroup::pasted(false);
    EXPECT_EQ(UndoGroup::current()->count, 2);
    UndoGroup::undo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return undos(keys).size() == 1; }, 10000));
}
