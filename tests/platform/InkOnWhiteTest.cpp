#include "platform/tesseract/InkOnWhite.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
QImage gray(QSize size, int ground) {
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(QColor(ground, ground, ground));
    return image;
}
int at(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); }
}

TEST(InkOnWhite, EveryGroundTurnsWhiteAndInkKeepsItsContrast) {
    struct Case {
        int ground, ink;
    };
    for (const Case c : {Case{255, 20}, Case{30, 212}, Case{140, 0}, Case{235, 90}}) {
        QImage image = gray({200, 100}, c.ground);
        QPainter(&image).fillRect(QRect(60, 40, 3, 20), QColor(c.ink, c.ink, c.ink));  // a stroke
        const QImage out = InkOnWhite::of(image);
        EXPECT_EQ(at(out, 10, 10), 255) << c.ground;
        EXPECT_EQ(at(out, 61, 50), 255 - std::abs(c.ground - c.ink)) << c.ground;
    }
    // A white page is handed on as it was.
    QImage page = gray({300, 80}, 255);
    QPainter(&page).fillRect(QRect(20, 20, 200, 2), Qt::black);
    EXPECT_EQ(InkOnWhite::of(page), page);
}

TEST(InkOnWhite, AWindowBesideDarkGroundKeepsItsEdge) {
    QImage image = gray({400, 200}, 30);
    QPainter(&image).fillRect(QRect(200, 0, 200, 200), Qt::white);
    const QImage out = InkOnWhite::of(image);
    // Both sides are ground; only the few pixels at the edge itself may read as ink.
    for (int x : {0, 150, 200 - InkOnWhite::step - 1, 200 + InkOnWhite::step, 399})
        EXPECT_EQ(at(out, x, 100), 255) << x;
}

TEST(InkOnWhite, BlankBoxesLeaveNoTraceOfTheirEdges) {
    // A painted box thinner than the span: left to itself its ends would read as brackets.
    QImage image = gray({500, 120}, 255);
    const QRect box(100, 40, 300, 40);
    QPainter(&image).fillRect(box, QColor(140, 140, 140));
    const QImage bare = InkOnWhite::of(image);
    EXPECT_LT(at(bare, box.left() + 2, box.center().y()), 200);
    const QImage out = InkOnWhite::of(image, {box});
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) ASSERT_EQ(at(out, x, y), 255) << x << "," << y;
}
