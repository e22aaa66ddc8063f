// The real clipboard against a live X server: what another program asks of our item is noted, and
// our own reads are not. Runs only when the end-to-end scenario asks for it, on its own Xvfb.
#include "base/PngBytes.h"
#include "platform/QtPasteboard.h"

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QByteArray xclipOut(const QString& type) {
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-t", type, "-o"});
    // Our event loop has to run meanwhile: it serves the request.
    EXPECT_TRUE(QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000)) << type.toStdString();
    return xclip.readAllStandardOutput();
}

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
