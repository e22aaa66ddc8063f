#include "DeliveryFixture.h"
#include "delivery/PasteDestination.h"

using PasteDestinationTest = DeliveryFixture;

TEST_F(PasteDestinationTest, MismatchNamesWhatMoved) {
    struct Case {
        const char* name;
        std::function<void(DeliveryFixture&)> change;
        std::optional<QString> label;
    };
    const Case cases[] = {
        {"nothing moved", [](DeliveryFixture&) {}, std::nullopt},
        {"same element refocused", [](DeliveryFixture& f) { f.ax.focus = AxElement(f.box); }, std::nullopt},
        {"another application", [](DeliveryFixture& f) { f.focusXterm(); }, PasteDestination::frontApp},
        {"no front window", [](DeliveryFixture& f) { f.workspace.current.reset(); }, PasteDestination::frontApp},
        {"another window of the app",
         [](DeliveryFixture& f) { f.workspace.current->window = 0x400077; }, PasteDestination::windowMoved},
        {"another input box", [](DeliveryFixture& f) { f.ax.focus = f.other; }, PasteDestination::elementMoved},
        {"focus unreadable", [](DeliveryFixture& f) { f.ax.focus.reset(); }, PasteDestination::elementUnreadable},
        {"accessibility gone", [](DeliveryFixture& f) { f.ax.trust = false; }, PasteDestination::elementUnreadable},
    };
    for (const auto& c : cases) {
        focusEditor();
        ax.trust = true;
        const PasteDestination snapshot;
        c.change(*this);
        EXPECT_EQ(snapshot.mismatch(), c.label) << c.name;
    }
}

TEST_F(PasteDestinationTest, WithoutAccessibilityOnlyAppAndWindowCount) {
    ax.trust = false;
    const PasteDestination snapshot;
    EXPECT_FALSE(snapshot.element);
    ax.trust = true;
    ax.focus = other;
    EXPECT_EQ(snapshot.mismatch(), std::nullopt);
}

TEST_F(PasteDestinationTest, StaleFocusOfAnotherAppIsNotTheFocus) {
    // xterm speaks no accessibility: the last focus event came from the editor.
    focusXterm();
    ax.focus = box;
    const PasteDestination snapshot;
    EXPECT_FALSE(snapshot.element);
    EXPECT_EQ(snapshot.mismatch(), std::nullopt);
}

TEST_F(PasteDestinationTest, ABackgroundProgramsFocusEventIsNotTheTargetsWhilePasting) {
    // A clipboard manager files our image in its hidden list and says so as a focus event.
    focusEditor();
    const PasteDestination snapshot;
    FocusTarget::pasteSent();
    ax.focusOf.insert(box.pid, box);
    ax.focus = AxElement{":1.40", "/org/a11y/atspi/accessible/list/item", 7336};
    EXPECT_EQ(snapshot.mismatch(), std::nullopt);
    // The target's own focus unknown while its paste is in flight: nothing may be asked of it.
    ax.focusOf.clear();
    EXPECT_EQ(snapshot.mismatch(), PasteDestination::elementUnreadable);
    FocusTarget::clearPasteInFlight();
}
