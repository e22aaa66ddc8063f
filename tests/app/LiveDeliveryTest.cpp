#include "app/LiveDelivery.h"
#include "capture/CaptureRelease.h"
#include "delivery/DeliveryFixture.h"
#include "delivery/ThreadNoting.h"

#include <QDeadlineTimer>
#include <QThread>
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

namespace {
// A target (or a bus) that hangs alive while it is held: the focus is not told until it lets go, or
// until so long that whoever asked must have waited for it.
struct HeldAx : ThreadNotingAx {
    std::atomic<bool> held{false};
    std::atomic<bool> waitedFor{false};
    std::optional<AxElement> focusedIn(qint32 pid) override {
        const QDeadlineTimer limit(5000);
        while (held && !limit.hasExpired()) QThread::msleep(1);
        if (held) waitedFor = true;
        return ThreadNotingAx::focusedIn(pid);
    }
};
}  // namespace

// What a capture reads of the target at key down is read on the paste thread, begun when the key is
// armed. A look that does not end holds the key down only briefly: the capture's place is then the
// front window alone, its figure number goes without the box's text, and the paste still compares
// against the look once it ends.
TEST_F(LiveDeliveryTest, TheKeyDownLookIsReadOffTheMainThreadAndAHungOneIsNotWaitedFor) {
    HeldAx held;
    Platform::use(&held);
    focusEditorOf(held);
    held.node(box).attributes[Accessibility::Attribute::value] = QStringLiteral("图1 the header");
    for (const bool hangs : {false, true}) {
        const char* name = hangs ? "a look that hangs" : "a look that answers";
        LiveDelivery d;
        if (!hangs) {
            d.lookAhead();
            // Looks keep their order on the paste thread: once this one ran, the look ahead has ended.
            PasteTarget::onPasteThread([] {}).waitForFinished();
        }
        held.held = hangs;
        const KeyDown look = d.keyDown();
        held.held = false;
        EXPECT_FALSE(held.waitedFor) << name << ": the key down waited for the look";
        ASSERT_TRUE(look.place) << name;
        EXPECT_EQ(look.place->app, "Editor") << name;
        EXPECT_EQ(look.focusedText, hangs ? std::nullopt : std::optional<QString>("图1 the header")) << name;
        EXPECT_EQ(QCoro::waitFor(look.destination()).changed, std::nullopt) << name;
        EXPECT_FALSE(held.askedOnMain) << name << ": the focus or the box's text was asked on the main thread";
        EXPECT_FALSE(held.attributeOnMain) << name << ": the target was asked on the main thread";
    }
    Platform::use(&slow);
}
