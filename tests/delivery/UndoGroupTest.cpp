#include "DeliveryFixture.h"
#include "base/PointLog.h"
#include "delivery/PasteTarget.h"
#include "platform/memory/MemoryKeys.h"

#include <QFile>
#include <QTest>

using UndoGroupTest = DeliveryFixture;

namespace {
bool logged(const QString& text) {
    QFile log(PointLog::file());
    return log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains(text);
}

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
        bool pressing = false;  // sets out to press, and must give up
    };
    const Case cases[] = {
        // First: held modifiers would also hold back a stray press of a later case.
        {"modifiers never released",
         [](DeliveryFixture& f) {
             UndoGroup::pasted(true);
             UndoGroup::pasted(false);
             f.keys.held = ModifierFlag::control;
         },
         true},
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
    };
    keys.pressed.clear();
    for (const auto& c : cases) {
        focusEditor();
        keys.held = 0;
        c.before(*this);
        EXPECT_EQ(UndoGroup::undo(), c.pressing) << c.name;
        // What set out to press says when it gave up.
        if (c.pressing) EXPECT_TRUE(QTest::qWaitFor([] { return logged("补按 0 次"); }, 10000)) << c.name;
    }
    // A group of three, undone last: a stray press of any case above would come before its own two.
    focusEditor();
    keys.held = 0;
    UndoGroup::pasted(true);
    UndoGroup::pasted(false);
    UndoGroup::pasted(false);
    EXPECT_TRUE(UndoGroup::undo());
    EXPECT_TRUE(QTest::qWaitFor([] { return logged("补按 2 次"); }, 10000));
    EXPECT_EQ(undos(keys).size(), 2);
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

// A capture into a box the user typed in: the figure's paste counts in the group only when the box's
// text changed with it. A plain-text box that ignores an image makes no undo step for it, and an
// extra Ctrl+Z there would take back the user's own typing.
TEST_F(UndoGroupTest, AnImageCountsOnlyWhenTheBoxTookIt) {
    const QString typed = QStringLiteral("typed by hand");
    struct Case {
        const char* name;
        std::optional<QString> before, afterImage;  // the box's text; none when it cannot be read
        int extra;
    } cases[] = {
        {"a plain-text box ignores the image", typed, typed, 0},
        {"a rich box takes the image", typed, typed + QChar(0xFFFC), 1},
        {"an empty plain-text box", QString(), QString(), 0},
        {"the box cannot be read", std::nullopt, std::nullopt, 1},
        {"the box could not be read after the image", typed, std::nullopt, 1},
    };
    const auto look = [] { return PasteTarget::look().result(); };
    const auto setText = [this](const std::optional<QString>& text) {
        if (text)
            ax.node(box).attributes[Accessibility::Attribute::value] = *text;
        else
            ax.node(box).attributes.remove(Accessibility::Attribute::value);
    };
    for (const Case& c : cases) {
        keys.pressed.clear();
        setText(c.before);
        const QByteArray image = png();
        Paster::pasteImage(image, look());
        setText(c.afterImage);
        Paster::pasteText(QStringLiteral("图1"), image, look());
        // Without extra presses to make, nothing is set out to press them.
        EXPECT_EQ(UndoGroup::undo(), c.extra > 0) << c.name;
        if (c.extra > 0) EXPECT_TRUE(QTest::qWaitFor([] { return logged("补按 1 次"); }, 10000)) << c.name;
        EXPECT_EQ(undos(keys).size(), c.extra) << c.name;
        QFile::remove(PointLog::file());
    }
}
