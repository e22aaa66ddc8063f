#include "ui/BrandMark.h"
#include "base/BrandScissors.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(BrandScissors, HolesStayTransparentAtEverySize) {
    for (qreal ratio : {1.0, 2.0, 36.0 / 18.0 * 4}) {
        const QImage img = BrandScissors::image(ratio);
        const int side = img.width();
        auto alphaAt = [&](double gx, double gy) { return qAlpha(img.pixel(int(gx * side / 100), int(gy * side / 100))); };
        EXPECT_EQ(alphaAt(26.5, 26.5), 0) << ratio;  // hole centres
        EXPECT_EQ(alphaAt(26.5, 73.5), 0) << ratio;
        EXPECT_EQ(alphaAt(8, 26.5), 255) << ratio;   // ring
        EXPECT_EQ(alphaAt(80, 28), 255) << ratio;    // upper blade
        EXPECT_EQ(alphaAt(97, 97), 0) << ratio;      // outside
    }
}

TEST(BrandMark, LaysOutIconAndName) {
    BrandMark mark;
    mark.resize(mark.sizeHint());
    EXPECT_GE(mark.sizeHint().height(), 24);
    EXPECT_GT(mark.sizeHint().width(), 24 + 8 + 40);
    QImage img(mark.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    mark.render(&img);
    EXPECT_GT(qAlpha(img.pixel(12, mark.height() / 2)), 0);  // the icon is drawn
}
