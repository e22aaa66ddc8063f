#include "ui/AppIcon.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

// The small file is drawn wherever the icon is small (the tray): it must stay the artwork itself, not a
// picture left over from an older one.
TEST(AppIcon, SmallArtworkIsTheArtworkMadeSmall) {
    const QImage big = AppIcon::artwork();
    const QImage small = AppIcon::smallArtwork();
    ASSERT_FALSE(big.isNull());
    ASSERT_EQ(small.size(), QSize(AppIcon::smallSide, AppIcon::smallSide));
    const QImage expected = big.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage actual = small.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    long long difference = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(e)) + std::abs(qGreen(a) - qGreen(e)) +
                          std::abs(qBlue(a) - qBlue(e)) + std::abs(qAlpha(a) - qAlpha(e));
        }
    // Resampling filters differ by a few levels at edges; another picture differs by tens.
    EXPECT_LT(double(difference) / (actual.width() * actual.height() * 4), 4.0);
}
