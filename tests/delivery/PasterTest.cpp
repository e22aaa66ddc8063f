#include "DeliveryFixture.h"
#include "delivery/PasteDestination.h"
#include "delivery/Terminals.h"

#include <QElapsedTimer>
#include <QTest>

using PasterTest = DeliveryFixture;

TEST_F(PasterTest, HoldWritesOneItemAndRemembersOnlyImageWithText) {
    const QByteArray image = png();
    Paster::hold(std::nullopt, "words", board);
    EXPECT_EQ(board.read(), (PasteItem{std::nullopt, QString("words")}));
    EXPECT_FALSE(Paster::bundle());
    Paster::hold(image, "", board);
    EXPECT_EQ(board.read(), (PasteItem{image, std::nullopt}));
    EXPECT_FALSE(Paster::bundle());
    Paster::hold(image, "words", board);
    EXPECT_EQ(board.read(), (PasteItem{image, QString("words")}));
    ASSERT_TRUE(Paster::bundle());
    EXPECT_EQ(Paster::bundle()->change, board.changeCount());
}

TEST_F(PasterTest, ClipboardImagesAreAlwaysPng) {
    Paster::hold(png(8, 6, "JPG"), "t", board);
    const auto held = board.read().png;
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(*held).size(), QSize(8, 6));
    Paster::hold(QByteArray("not an image"), "t", board);
    EXPECT_FALSE(board.read().png);
}

TEST_F(PasterTest, ImageThenTextFormOneGroupAndABundle) {
    const QByteArray image = png();
    Paster::pasteImage(image);
    EXPECT_EQ(board.read().png, image);
    Paster::pasteText("hello", image);
    EXPECT_EQ(keys.pressed, (QList<Press>{{SyntheticKeys::keyV, ctrl}, {SyntheticKeys::keyV, ctrl}}));
    ASSERT_TRUE(UndoGroup::current());
    EXPECT_EQ(UndoGroup::current()->count, 2);
    ASSERT_TRUE(Paster::bundle());
    EXPECT_EQ(Paster::bundle()->text, "hello");
}

TEST_F(PasterTest, TakeOverOnlyWithinHalfAnHourAndAnUnchangedClipboard) {
    const QByteArray image = png();
    Paster::hold(image, "words", board);
    hooks.clock = hooks.clock.addSecs(1799);
    EXPECT_TRUE(Paster::takeOver());
    // The re-paste: image at once, then the text 0.2 s later.
    EXPECT_EQ(keys.pressed.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return keys.pressed.size() == 2; }, 10000));
    EXPECT_EQ(board.read().text, "words");
    ASSERT_TRUE(Paster::bundle());

    hooks.clock = hooks.clock.addSecs(1800);
    EXPECT_FALSE(Paster::takeOver());
    EXPECT_FALSE(Paster::bundle());

    Paster::hold(image, "words", board);
    board.write(PasteItem{std::nullopt, QString("copied elsewhere")});
    EXPECT_FALSE(Paster::takeOver());
    EXPECT_FALSE(Paster::bundle());
}

TEST_F(PasterTest, RePasteHoldsBothWhenTheDestinationMoves) {
    const QByteArray image = png();
    Paster::pasteBoth(image, QString("words"));
    ax.focus = other;  // the user clicked elsewhere before the text
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hooks.toasts.isEmpty(); }, 10000));
    EXPECT_EQ(keys.pressed.size(), 1);
    EXPECT_EQ(board.read(), (PasteItem{image, QString("words")}));
    EXPECT_TRUE(Paster::bundle());
}

TEST_F(PasterTest, NothingStartsDuringAnUpdateRestart) {
    hooks.restart = true;
    Paster::pasteBoth(png(), QString("words"));
    Paster::pastePath(png(), "png");
    EXPECT_TRUE(keys.pressed.isEmpty());
}

TEST_F(PasterTest, ARePasteHoldsOffAnUpdateUntilItsTextIsDone) {
    Paster::pasteBoth(png(), QString("words"));
    EXPECT_EQ(hooks.open.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hooks.open.isEmpty(); }, 10000));
    EXPECT_EQ(keys.pressed.size(), 2);
}

TEST_F(PasterTest, TerminalGetsAQuotedPathAndFlatTextWithItsOwnPasteKey) {
    struct Case {
        const char* name;
        FrontWindow front;
        std::optional<QString> role;
        Press key;
        bool selection;
    } cases[] = {
        {"xterm", {0x600001, 5151, "XTerm", "xterm", "bash"}, std::nullopt, {SyntheticKeys::keyInsert, ModifierFlag::shift}, true},
        {"terminal role", {0x600002, 5152, "Lxterminal", "lxterminal", "bash"}, "terminal", {SyntheticKeys::keyV, ctrlShift}, false},
        {"unknown terminal", {0x600003, 5153, "Someterm", "someterm", "bash"}, "terminal", {SyntheticKeys::keyInsert, ModifierFlag::shift}, true},
        {"gnome-terminal", {0x600004, 5154, "Gnome-terminal", "gnome-terminal-server", "bash"}, std::nullopt, {SyntheticKeys::keyV, ctrlShift}, false},
    };
    for (const auto& c : cases) {
        workspace.current = c.front;
        const AxElement screen{":1.9", QString("/org/a11y/atspi/accessible/%1").arg(c.front.pid), c.front.pid};
        ax.focus = screen;
        if (c.role) ax.node(screen).attributes[Accessibility::Attribute::role] = *c.role;
        keys.pressed.clear();
        board.selection.reset();
        const QByteArray image = png();
        Paster::pasteImage(image);
        const QString typed = board.read().text.value_or("");
        EXPECT_TRUE(typed.startsWith("'" + runtime.path() + "/dovrin/terminal/dovrin-")) << c.name;
        EXPECT_TRUE(typed.endsWith(".png' ")) << c.name;
        EXPECT_EQ(board.selection.has_value(), c.selection) << c.name;
        if (c.selection) EXPECT_EQ(*board.selection, typed) << c.name;
        Paster::pasteText("\n\nfirst\nsecond\n", image);
        EXPECT_EQ(board.read().text, "first second") << c.name;
        if (c.selection) EXPECT_EQ(board.selection, "first second") << c.name;
        EXPECT_EQ(keys.pressed, (QList<Press>{c.key, c.key})) << c.name;
    }
}

TEST_F(PasterTest, NothingWaitsForTheTargetWhileItsPasteIsInFlight) {
    struct Case {
        const char* name;
        FrontWindow front;
        qint32 focusPid;  // the application the last focus event came from
        QString role, description;
    } cases[] = {
        {"editor", {0x400001, 4242, "Editor", "editor", "notes"}, 4242, "text", ""},
        {"stale focus event", {0x400002, 4343, "Editor", "editor", "notes"}, 77, "text", ""},
        {"terminal by role", {0x400003, 5153, "Someterm", "someterm", "bash"}, 5153, "terminal", ""},
        {"editor's own terminal", {0x400004, 6161, "Code", "code", "x - Code"}, 6161, "text", "Terminal 1"},
    };
    for (const auto& c : cases) {
        FocusTarget::clearPasteInFlight();
        UndoGroup::clear();
        keys.pressed.clear();
        workspace.current = c.front;
        const AxElement element{":1.7", QString("/org/a11y/atspi/accessible/%1").arg(c.front.pid), c.focusPid};
        ax.focus = element;
        ax.node(element).attributes[Accessibility::Attribute::role] = c.role;
        ax.node(element).attributes[Accessibility::Attribute::description] = c.description;
        const PasteDestination destination;
        const QByteArray image = png();
        Paster::pasteImage(image);
        const int asked = ax.asked, seeks = ax.seeks;
        hooks.clock = hooks.clock.addMSecs(200);
        EXPECT_FALSE(destination.mismatch()) << c.name;
        Paster::pasteText("some words", image);
        EXPECT_EQ(ax.asked, asked) << c.name;
        EXPECT_EQ(ax.seeks, seeks) << c.name;
        ASSERT_EQ(keys.pressed.size(), 2) << c.name;
        EXPECT_EQ(keys.pressed[0], keys.pressed[1]) << c.name;  // the same paste key both times
        hooks.clock = hooks.clock.addMSecs(FocusTarget::inFlightMs);
    }
}

TEST_F(PasterTest, ScreenshotPathThenTheImageBackOnTheClipboard) {
    focusXterm();
    const QByteArray image = png();
    Paster::pastePath(image, "png");
    EXPECT_TRUE(board.read().text->endsWith(".png' "));
    EXPECT_TRUE(QTest::qWaitFor([&] { return board.read().png == image; }, 10000));

    Paster::pastePath(image, "png");
    board.write(PasteItem{std::nullopt, QString("user copy")});
    QTest::qWait(400);
    EXPECT_EQ(board.read().text, "user copy");
}

// Every step after a paste waits until the target took its keystroke: it was given the data (the
// image, or the text of a text paste) and stopped asking, looked at the formats and left them, or is
// still asking at the limit. A target that asked nothing by then has not taken it (it may be busy or
// stopped) and may still paste whatever the clipboard holds when it does.
TEST(PasterHandOver, AKeystrokeIsTakenOnceTheTargetHadTheDataOrLeftIt) {
    using F = Paster::KeyFate;
    struct Case {
        const char* name;
        PasteAsked asked;
        qint64 sinceKeyMs;
        F fate;
    } cases[] = {
        {"nothing asked", {}, 100, F::waiting},
        {"nothing asked, limit reached", {}, 1500, F::unanswered},
        {"formats asked, waiting for the fetch", {1050, false, -1, 1050}, 200, F::waiting},
        {"image given, still asking", {1050, true, 1060, 1080}, 150, F::waiting},
        {"image given, quiet for 0.1 s", {1050, true, 1060, 1080}, 180, F::taken},
        {"text given, quiet for 0.1 s", {1050, false, 1060, 1060}, 160, F::taken},
        {"formats only, 0.3 s ago", {1050, false, -1, 1050}, 350, F::taken},
        {"formats asked again just now", {1050, false, -1, 1340}, 350, F::waiting},
        {"still asking at the limit", {1050, true, 1060, 1490}, 1500, F::taken},
    };
    for (const Case& c : cases) EXPECT_EQ(Paster::fate(c.asked, 1000, 1000 + c.sinceKeyMs), c.fate) << c.name;
}

// The next paste replaces the clipboard only once the last keystroke was taken, and text no sooner
// than 0.2 s after an image: a busy target reads the formats first and fetches the image later, and
// one that takes the image's keystroke late would get the text for both keystrokes.
TEST(PasterHandOver, APasteFollowsOnlyATakenKeystroke) {
    using F = Paster::KeyFate;
    struct Case {
        const char* name;
        PasteAsked asked;
        bool image;
        qint64 sinceKeyMs;
        F fate;
    } cases[] = {
        {"image fetched at once, still inside the gap", {1000, true}, true, 150, F::waiting},
        {"image fetched, gap over", {1000, true}, true, 200, F::taken},
        {"text fetched at once", {1000, false, 1000, 1000}, false, 150, F::taken},
        {"nothing asked yet", {}, true, 1000, F::waiting},
        {"nothing asked at the limit: never", {}, true, 1500, F::unanswered},
        {"nothing asked of a text at the limit", {}, false, 1600, F::unanswered},
        {"formats only, just now", {1500, false}, true, 600, F::waiting},
        {"formats only, 0.3 s ago", {1300, false}, true, 600, F::taken},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paster::followFate(c.asked, 1000, c.image, 1000 + c.sinceKeyMs), c.fate) << c.name;
}

TEST_F(PasterTest, ARePasteWaitsUntilTheTargetFetchedTheImage) {
    board.targetFetches = false;
    QElapsedTimer since;
    since.start();
    Paster::pasteBoth(png(), QString("words"));
    EXPECT_EQ(Paster::fate(), Paster::KeyFate::waiting);
    // Past the 0.2 s gap the text still waits for the fetch (a starved machine may reach the 1.5 s limit).
    QTest::qWait(300);
    if (since.elapsed() < Paster::kFetchLimitMs - 100) {
        EXPECT_EQ(keys.pressed.size(), 1);
        EXPECT_TRUE(board.read().png);
    }
    board.askedNow.image = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return keys.pressed.size() == 2; }, 10000));
    EXPECT_EQ(board.read().text, "words");
}

// A stopped target takes the image's keystroke only later: no second keystroke, and the text joins
// the image's own item, not a new one, as a request stamped before a new write would be refused:
// the late keystroke pastes both, once.
TEST_F(PasterTest, ARePasteWhoseImageWentUnansweredAddsTheTextToItsItem) {
    board.targetFetches = false;
    const QByteArray image = png();
    Paster::pasteBoth(image, QString("words"));
    const qint64 imageItem = board.changeCount();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hooks.toasts.isEmpty(); }, 10000));
    EXPECT_EQ(keys.pressed.size(), 1);
    EXPECT_EQ(board.read(), (PasteItem{image, QString("words")}));
    EXPECT_EQ(board.changeCount(), imageItem) << "written anew";
    ASSERT_TRUE(Paster::bundle());
    EXPECT_EQ(Paster::bundle()->change, imageItem);
    EXPECT_TRUE(hooks.open.isEmpty());
    // Once the target took the image, the text is an item of its own again.
    board.targetFetches = true;
    Paster::pasteImage(image);
    Paster::hold(image, "later words", board);
    EXPECT_EQ(board.changeCount(), imageItem + 2);
}
