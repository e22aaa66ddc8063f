// The real clipboard against a live X server: what another program asks of our item is noted, and
// our own reads are not. Runs only when the end-to-end scenario asks for it, on its own Xvfb.
#include "base/PngBytes.h"
#include "platform/QtPasteboard.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <cstdlib>

namespace {
QByteArray xclipOut(const QString& type) {
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-t", type, "-o"});
    // Our event loop has to run meanwhile: it serves the request.
    EXPECT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000)) << type.toStdString();
    return xclip.readAllStandardOutput();
}

// A program of its own on the display: a window on another connection that asks for our clipboard
// the way a paste target does.
struct Requestor {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    xcb_window_t window = 0;
    Requestor() {
        window = xcb_generate_id(c);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(c);
    }
    ~Requestor() { xcb_disconnect(c); }
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(name), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        free(r);
        return a;
    }
    // True once the owner answered; our event loop serves the request meanwhile.
    bool ask(const char* type) {
        xcb_convert_selection(c, window, atom("CLIPBOARD"), atom(type), atom("VORN_TEST"), XCB_CURRENT_TIME);
        xcb_flush(c);
        return QTest::qWaitFor([&] {
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                const bool answered = (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY;
                free(e);
                if (answered) return true;
            }
            return false;
        }, 10000);
    }
};

QByteArray png() {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    return pngBytes(image).value();
}
}  // namespace

TEST(QtPasteboardLive, NotesTheFormatsAndTheImageAnotherProgramAsksFor) {
    if (qEnvironmentVariable("VORNTIDE_LIVE_X11") != "1" || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs VORNTIDE_LIVE_X11=1 and QT_QPA_PLATFORM=xcb on its own X server";
    QtPasteboard board;
    const QByteArray image = png();
    board.write(PasteItem{image, std::nullopt});
    board.read();
    EXPECT_EQ(board.asked().formatsAtMs, -1);
    EXPECT_FALSE(board.asked().image);

    EXPECT_TRUE(xclipOut("TARGETS").contains("image/png"));
    EXPECT_GE(board.asked().formatsAtMs, 0);
    EXPECT_FALSE(board.asked().image);

    EXPECT_EQ(xclipOut("image/png"), image);
    EXPECT_TRUE(board.asked().image);

    board.write(PasteItem{std::nullopt, QString("text")});
    EXPECT_EQ(board.asked().formatsAtMs, -1);
}

// A clipboard manager reads every new item too: only the paste's target counts as having taken it.
TEST(QtPasteboardLive, OnlyTheTargetsRequestsCount) {
    if (qEnvironmentVariable("VORNTIDE_LIVE_X11") != "1" || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs VORNTIDE_LIVE_X11=1 and QT_QPA_PLATFORM=xcb on its own X server";
    QtPasteboard board;
    Requestor target, manager;
    board.setTarget(target.window);
    board.write(PasteItem{png(), std::nullopt});
    ASSERT_TRUE(manager.ask("TARGETS"));
    ASSERT_TRUE(manager.ask("image/png"));
    EXPECT_EQ(board.asked().formatsAtMs, -1);
    EXPECT_FALSE(board.asked().image);
    EXPECT_EQ(board.asked().takenAtMs, -1);
    ASSERT_TRUE(target.ask("image/png"));
    EXPECT_TRUE(board.asked().image);
    EXPECT_GE(board.asked().takenAtMs, 0);

    board.write(PasteItem{std::nullopt, QString("words")});
    ASSERT_TRUE(target.ask("UTF8_STRING"));
    EXPECT_FALSE(board.asked().image);
    EXPECT_GE(board.asked().takenAtMs, 0);

    // No target: any program counts.
    board.setTarget(std::nullopt);
    board.write(PasteItem{png(), std::nullopt});
    ASSERT_TRUE(manager.ask("image/png"));
    EXPECT_TRUE(board.asked().image);
}
