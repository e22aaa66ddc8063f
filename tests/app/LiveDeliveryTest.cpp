#include "app/LiveDelivery.h"
#include "capture/CaptureRelease.h"
#include "delivery/DeliveryFixture.h"
#include "delivery/ThreadNoting.h"

#include <qcoro/qcorotask.h>

namespace {
struct Delivered {
    bool image = false, text = false;
};

QCoro::Task<Delivered> deliverBoth(LiveDelivery& d, QByteArray png, DestinationCheck destination) {
    const auto log = [](const QString&) {};
    Delivered out;
    const auto handed = co_await CaptureRelease::deliverImage(d, png, destination, log, QDateTime::currentDateTime());
    out.image = handed.has_value();
    const auto text = co_await CaptureRelease::deliverText(d, QStringLiteral("make it blue"), png, out.image,
                                                           destination, log);
    out.text = text.pasted;
    co_return out;
}
}  // namespace

struct LiveDeliveryTest : DeliveryFixture {
    ThreadNotingWorkspace front;
    ThreadNotingAx slow;
    void SetUp() override {
        DeliveryFixture::SetUp();
        Platform::use(&front);
        Platform::use(&slow);
    }
    void TearDown() override {
        Platform::use(&workspace);
        Platform::use(&ax);
        DeliveryFixture::TearDown();
    }
    void focusEditorOf(ThreadNotingAx& on) {
        front.current = FrontWindow{0x400001, 4242, "Editor", "editor", "notes.txt - Editor"};
        on.focus = box;
        on.node(box).attributes[Accessibility::Attribute::role] = "text";
    }
};

// A capture's figure and text go out without the main thread reading the front window or asking
// the target for its focus: those are round trips another program can hold up.
TEST_F(LiveDeliveryTest, TheTargetIsReadOffTheMainThreadForEachPaste) {
    struct Case {
        const char* name;
        FrontWindow window;
        bool accessible;
        QList<Press> keys;
    } cases[] = {
        {"an editor", {0x400001, 4242, "Editor", "editor", "notes.txt - Editor"}, true,
         {{SyntheticKeys::keyV, ctrl}, {SyntheticKeys::keyV, ctrl}}},
        {"a stock xterm", {0x600001, 5151, "XTerm", "xterm", "bash"}, false,
         {{SyntheticKeys::keyInsert, ModifierFlag::shift}, {SyntheticKeys::keyInsert, ModifierFlag::shift}}},
        {"a terminal known by its role", {0x600002, 5152, "Oddterm", "oddterm", "bash"}, true,
         {{SyntheticKeys::keyInsert, ModifierFlag::shift}, {SyntheticKeys::keyInsert, ModifierFlag::shift}}},
    };
    for (const auto& c : cases) {
        keys.pressed.clear();
        FocusTarget::clearPasteInFlight();
        front.current = c.window;
        slow.focus.reset();
        if (c.accessible) {
            const AxElement mine{":1.5", "/org/a11y/atspi/accessible/7", c.window.pid};
            slow.focus = mine;
            slow.node(mine).attributes[Accessibility::Attribute::role] =
                c.keys.front().code == SyntheticKeys::keyV ? "text" : "terminal";
        }
        LiveDelivery d;
        const Delivered done = QCoro::waitFor(deliverBoth(d, png(), d.destination()));
        EXPECT_TRUE(done.image && done.text) << c.name;
        EXPECT_EQ(keys.pressed, c.keys) << c.name;
        EXPECT_EQ(board.read().text.value_or(QString()).endsWith("make it blue"), true) << c.name;
        EXPECT_FALSE(front.readOnMain) << c.name << ": the front window was read on the main thread";
        EXPECT_FALSE(slow.askedOnMain) << c.name << ": the focus was asked for on the main thread";
        EXPECT_FALSE(slow.attributeOnMain) << c.name << ": the target was asked on the main thread";
    }
}

// The window the user was in at key down is compared with the one in front at the paste.
TEST_F(LiveDeliveryTest, AnotherWindowInFrontAtThePasteHoldsFigureAndText) {
    focusEditorOf(slow);
    LiveDelivery d;
    const DestinationCheck destination = d.destination();
    // The key-down reading is taken on the paste thread: nothing has moved once it is in.
    EXPECT_EQ(QCoro::waitFor(destination()).changed, std::nullopt);
    front.current = FrontWindow{0x600001, 5151, "XTerm", "xterm", "bash"};
    slow.focus.reset();
    const Delivered done = QCoro::waitFor(deliverBoth(d, png(), destination));
    EXPECT_FALSE(done.image);
    EXPECT_FALSE(done.text);
    EXPECT_TRUE(keys.pressed.isEmpty());
    EXPECT_EQ(board.read().text, "make it blue");
    EXPECT_TRUE(board.read().png);
    EXPECT_FALSE(front.readOnMain);
}
