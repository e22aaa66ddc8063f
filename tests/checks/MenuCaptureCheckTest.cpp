#include "checks/MenuCaptureCheck.h"

#include <gtest/gtest.h>

// A grab at twice the screen's point size, left half red, right half blue, of a screen that does not
// start at the origin: samples follow the screen's frame and the grab's scale.
TEST(MenuCaptureCheck, SamplesMapPointsToTheGrabsPixels) {
    const QRect screen(100, 50, 200, 100);
    QImage grab(400, 200, QImage::Format_RGB32);
    grab.fill(Qt::blue);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) grab.setPixelColor(x, y, Qt::red);
    const struct {
        QPointF point;
        std::optional<QList<double>> want;
    } cases[] = {
        {{100, 50}, QList<double>{1, 0, 0}},
        {{199.9, 149}, QList<double>{1, 0, 0}},
        {{200, 50}, QList<double>{0, 0, 1}},
        {{299.9, 149.9}, QList<double>{0, 0, 1}},
        {{300, 100}, std::nullopt},
        {{150, 150}, std::nullopt},
        {{99, 100}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MenuCaptureCheck::sample(grab, screen, c.point), c.want) << c.point.x() << "," << c.point.y();
    EXPECT_EQ(MenuCaptureCheck::sample(QImage(), screen, {150, 100}), std::nullopt);
}
