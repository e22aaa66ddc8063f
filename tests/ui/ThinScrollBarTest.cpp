#include "ui/ThinScrollBar.h"

#include "base/Appearance.h"
#include "base/Palette.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The bar drawn alone on a clear image: its most opaque pixel is the handle's.
QRgb handleColour(QScrollBar* bar) {
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    bar->render(&image);
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > qAlpha(best)) best = image.pixel(x, y);
    return best;
}
}

// A long column in a short area: the bars are thin, arrowless, keep the area's policies, and take the
// ink colour of the appearance in force, also after it changes.
TEST(ThinScrollBar, ThinArrowlessAndFollowsTheAppearance) {
    Appearances::apply(Appearance::light);
    QScrollArea area;
    area.setAttribute(Qt::WA_DontShowOnScreen);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* tall = new QLabel;
    tall->setFixedSize(200, 2000);
    area.setWidget(tall);
    ThinScrollBar::install(&area);
    area.resize(300, 400);
    area.show();
    QCoreApplication::processEvents();

    auto* bar = qobject_cast<ThinScrollBar*>(area.verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(qobject_cast<ThinScrollBar*>(area.horizontalScrollBar()), nullptr);
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), ThinScrollBar::thickness);
    // No arrow buttons: a click at the very end of the track pages down instead of stepping one line.
    bar->setValue(0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
    EXPECT_EQ(bar->value(), bar->pageStep());

    const QRgb light = handleColour(bar);
    Appearances::apply(Appearance::dark);
    QCoreApplication::processEvents();
    const QRgb dark = handleColour(bar);
    Appearances::apply(Appearance::light);
    QCoreApplication::processEvents();
    EXPECT_EQ(handleColour(bar), light);
    // Light ink is dark and dark ink is light: the handle turns lighter with the dark appearance.
    EXPECT_LT(qGray(light), qGray(dark)) << std::hex << light << " " << dark;
    EXPECT_GT(qAlpha(light), 0);
}
