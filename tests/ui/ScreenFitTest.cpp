#include "ui/CloseKeys.h"
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// A frame saved on a 1920 x 1080 screen comes back on a 1366 x 768 one under a 28 px panel: it is moved
// and, where larger than the area, shrunk into it, never below the window's minimum.
TEST(ScreenFit, AFrameIsMovedAndShrunkIntoTheArea) {
    const QRect area(0, 28, 1366, 740);
    const struct {
        const char* what;
        QRect frame;
        QSize minimum;
        QRect expected;
    } cases[] = {
        {"saved on a larger screen", {401, 180, 1120, 743}, {960, 600}, {246, 28, 1120, 740}},
        {"inside already", {100, 100, 400, 300}, {}, {100, 100, 400, 300}},
        {"off the top left", {-50, -20, 400, 300}, {}, {0, 28, 400, 300}},
        {"off the bottom right", {1300, 700, 400, 300}, {}, {966, 468, 400, 300}},
        {"larger than the area", {-10, 0, 2000, 1000}, {960, 600}, {0, 28, 1366, 740}},
        {"a minimum wider than the area", {300, 100, 800, 500}, {1500, 600}, {0, 100, 1500, 600}},
    };
    for (const auto& c : cases) EXPECT_EQ(ScreenFit::inside(c.frame, area, c.minimum), c.expected) << c.what;
}

TEST(ScreenFit, AWindowPlacedOrCentredLiesInsideItsScreen) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    QWidget window;
    window.setMinimumSize(200, 150);
    ScreenFit::place(&window, QRect(area.right() - 50, area.bottom() - 40, 300, 200));
    EXPECT_TRUE(area.contains(window.geometry())) << window.geometry().x() << "," << window.geometry().y();
    EXPECT_EQ(window.size(), QSize(300, 200));
    window.resize(area.width() + 300, 200);
    ScreenFit::centre(&window);
    EXPECT_TRUE(area.contains(window.geometry()));
}

TEST(CloseKeys, EscAndCtrlWCloseTheWindowEvenFromAField) {
    for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        QWidget window;
        auto* field = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(field);
        CloseKeys::install(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTest::keyClick(field, keys.key(), keys.keyboardModifiers());
        EXPECT_FALSE(window.isVisible()) << QKeySequence(keys).toString().toStdString();
    }
}
