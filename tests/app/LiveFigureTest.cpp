#include "app/LiveFigure.h"

#include "base/Prefs.h"
#include "shots/Rendered.h"
#include "shots/ShotExport.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// The capture's figure is cut and scaled from a frame masked whole at the screen's own pixels: an
// address on a HiDPI screen too small to be found in the 2000 px figure is covered there.
TEST(LiveFigureMasking, TheFigureIsCutFromTheFrameMaskedAtFullSize) {
    QTemporaryDir home;
    Prefs::store().open(home.path() + "/prefs.json");
    Prefs::setRedactSecrets(true);
    const SmallAddress shot = smallAddress();
    const QSizeF points(2560, 200);  // twice the pixels per point
    LiveFigure figure;
    QFuture<std::optional<QImage>> masking = figure.mask(shot.image);
    ASSERT_TRUE(QTest::qWaitFor([&] { return masking.isFinished(); }, 120000));
    const std::optional<QImage> frame = masking.result();
    ASSERT_TRUE(frame);
    const std::optional<QByteArray> png =
        figure.render(*frame, points, {Mark{1, QRectF(10, 10, 2540, 180), 0, {}}}, 1, QStringLiteral("en"));
    ASSERT_TRUE(png);
    const QImage out = QImage::fromData(*png);
    ASSERT_LE(out.width(), 2000);
    // Wherever the cut puts it, the address is a run of grey at least as wide as at the smallest scale.
    int longest = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0, run = 0; x < out.width(); ++x) {
            const QColor c = out.pixelColor(x, y);
            run = std::abs(c.red() - 0x8C) < 8 && std::abs(c.green() - 0x8C) < 8 && std::abs(c.blue() - 0x8C) < 8 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    EXPECT_GE(longest, int(0.8 * shot.address.width() * out.width() / shot.image.width()));
    Prefs::setRedactSecrets(false);
    ShotExport::scanPool().waitForDone();
}
