/*
 * Checks how a full screenshot and a list of marks become the picture that is handed on. The steps
 * are cropRect, which picks the area in screen points; a scale limited by the screenshot's density
 * and the longest edge; drawing of marks, badges and label; and encoding to PNG or JPEG. render
 * gives the image itself, while make gives the encoded bytes, or nothing when there is no picture
 * to make. Marks are in points and the sampled pixels in output pixels, so the drawing tests
 * multiply by the scale.
 */
#include "capture/FigureStyle.h"
#include "capture/PointImage.h"

#include <QBuffer>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>

namespace {

Mark box(qint64 n, QRectF r) { return Mark{n, r, 0, {}}; }
// A mark of zero size is what counts as a point.
Mark point(qint64 n, QPointF p) { return Mark{n, QRectF(p, QSizeF(0, 0)), 0, {}}; }

// A plain grey screen, so anything not grey was drawn by the figure.
QImage screen(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 200, 200));
    return img;
}

QImage decode(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The buffer has no file name, so the reader tells the format from the data. Data it can't
    // read gives a null image.
    return QImageReader(&buffer).read();
}

// Smoothed edges and blended colours are rarely exact, so each channel may differ a little. Alpha
// is not compared.
bool near(QColor a, QColor b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

TEST(PointImage, CropRectFollowsTheMarksAndTheScreen) {
    struct Case { const char* name; QSizeF screen; QList<Mark> marks; QRectF crop; };
    // The crop is at least 720 x 440 where the screen allows it, centred on the marks and then
    // pushed inside. The box at (1400, 850) has its centre at (1415, 870), which would start the
    // crop at (1055, 650); it is moved back to (720, 460). In the last case the box ends at x 801
    // and spans y 200.25 to 500.75. With 140 points of room beside it and 120 above and below,
    // that gives 941, 80.25 and 620.75, widened to 941, 80 and 621, hence a height of 541.
    const Case cases[] = {
        {"no marks: whole small screen", {500, 300}, {}, {0, 0, 500, 300}},
        {"point near top-left pushed to the corner", {1440, 900}, {point(1, {10, 10})}, {0, 0, 720, 440}},
        {"box flush with bottom-right", {1440, 900}, {box(1, {1400, 850, 30, 40})}, {720, 460, 720, 440}},
        {"union larger than the screen", {1440, 900}, {box(1, {0, 0, 1400, 100}), box(2, {900, 800, 100, 90})},
         {0, 0, 1440, 900}},
        {"centred on a middle box", {1440, 900}, {box(1, {700, 400, 40, 100})}, {360, 230, 720, 440}},
        {"narrow screen keeps its width", {600, 900}, {point(1, {300, 450})}, {0, 230, 600, 440}},
        {"fractional edges widen to whole points", {1440, 900}, {box(1, {100.5, 200.25, 700.5, 300.5})},
         {0, 80, 941, 541}},
    };
    for (const auto& c : cases) EXPECT_EQ(PointImage::cropRect(c.screen, c.marks), c.crop) << c.name;
}

TEST(PointImage, OutputSizeIsCappedByDensityAndLongestEdge) {
    const QImage full = screen(2880, 1800);
    // A point mark crops 720 x 440 points: scale min(2, 2000/720) = 2.
    EXPECT_EQ(PointImage::render(full, {1440, 900}, {point(1, {10, 10})}, {}).size(), QSize(1440, 880));
    // The whole screen: scale 2000/1440.
    EXPECT_EQ(PointImage::render(full, {1440, 900}, {}, {}).size(), QSize(2000, 1250));
    // Too small to hold a pixel: nothing at all.
    PointImage::Options tiny;
    // The density allows 2, but 0.4 over an edge of 1 point gives scale 0.4, and the side rounds
    // to 0 pixels.
    tiny.maxEdge = 0.4;
    EXPECT_FALSE(PointImage::make(screen(2, 2), {1, 1}, {}, tiny).has_value());
    EXPECT_FALSE(PointImage::make(QImage(), {1440, 900}, {}, {}).has_value());
}

TEST(PointImage, LayoutBoxRoundsHalvesAwayFromZero) {
    const PointImage::Layout layout{QRectF(100, 50, 720, 440), 1.5};
    const auto b = layout.box(box(1, {101, 51, 11, 3}));  // 1.5, 1.5, 16.5, 4.5
    // Rounding halves to even would give 16 and 4 for the width and height, so these numbers tell
    // the two rules apart.
    EXPECT_EQ(b, (std::array<int, 4>{2, 2, 17, 5}));
    EXPECT_EQ(layout.box(point(2, {100, 50})), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(PointImage, EncodesPngWithAlphaOrJpeg) {
    const QImage full = screen(2880, 1800);
    const auto png = PointImage::make(full, {1440, 900}, {point(1, {700, 400})}, {});
    ASSERT_TRUE(png.has_value());
    EXPECT_TRUE(png->startsWith("\x89PNG"));
    EXPECT_TRUE(decode(*png).hasAlphaChannel());

    PointImage::Options jpeg;
    jpeg.jpeg = true;
    const auto jpg = PointImage::make(full, {1440, 900}, {point(1, {700, 400})}, jpeg);
    ASSERT_TRUE(jpg.has_value());
    EXPECT_TRUE(jpg->startsWith("\xFF\xD8"));
    EXPECT_EQ(decode(*jpg).size(), QSize(1440, 880));
}

TEST(PointImage, DrawsMarksBadgesAndLabelWhereTheyBelong) {
    const QImage full = screen(2880, 1800);
    // Box at the crop's top-left corner: its badge is pushed inward, wholly visible.
    PointImage::Options withLabel;
    withLabel.figure = 2;
    withLabel.language = "en";
    const QImage img = PointImage::render(full, {1440, 900}, {box(1, {0, 0, 200, 100})}, withLabel);
    ASSERT_EQ(img.size(), QSize(1440, 880));
    const QColor grey(200, 200, 200);
    // Scale 2: badge of radius 26 px at (26, 26); its rim just inside the edge is mark colour.
    EXPECT_TRUE(near(img.pixelColor(26, 2), FigureStyle::mark()));
    EXPECT_TRUE(near(img.pixelColor(2, 26), FigureStyle::mark()));
    // The box's right edge is outlined at x = 400.
    EXPECT_TRUE(near(img.pixelColor(400, 150), FigureStyle::mark()));
    EXPECT_TRUE(near(img.pixelColor(300, 150), grey));
    // The label pill spans (20, 20) to y 72 and lies over the badge: dark below the text.
    EXPECT_LT(img.pixelColor(80, 70).lightness(), 80);

    // Without marks or label: the plain crop.
    PointImage::Options plain;
    plain.drawMarks = false;
    // The mark still decides the crop when it isn't drawn, so the same pixels as above can be
    // sampled and must now be grey.
    const QImage clean = PointImage::render(full, {1440, 900}, {box(1, {0, 0, 200, 100})}, plain);
    EXPECT_TRUE(near(clean.pixelColor(26, 2), grey));
    EXPECT_TRUE(near(clean.pixelColor(400, 150), grey));
    EXPECT_TRUE(near(clean.pixelColor(80, 70), grey));
}

TEST(PointImage, PointBadgeNearTheTopIsPushedDownToTheEdge) {
    const QImage full = screen(2880, 1800);
    const QImage img = PointImage::render(full, {1440, 900}, {point(1, {300, 5})}, {});
    // Crop starts at y 0, scale 2: dot at (600, 10); badge centre x 600 + 39, y pushed to 26.
    EXPECT_TRUE(near(img.pixelColor(600, 10), FigureStyle::mark()));
    // This sample and the next lie 24 px above and below the centre at y 26, just inside the
    // radius of 26, so a badge shifted up or down by more than a few pixels fails one of them.
    EXPECT_TRUE(near(img.pixelColor(639, 2), FigureStyle::mark()));
    EXPECT_TRUE(near(img.pixelColor(639, 52 - 2), FigureStyle::mark()));
}

TEST(PointImage, RendersTheSameOnAWorkerThread) {
    QImage full(3024, 1964, QImage::Format_RGB32);
    full.fill(QColor(230, 236, 240));
    // A box, a stroke and a point, so that each kind of mark is drawn on both threads.
    const QList<Mark> marks{box(1, {80, 60, 300, 40}),
                            Mark{2, QRectF(900, 100, 200, 60), 1, {{900, 130}, {1000, 100}, {1100, 130}, {1000, 160}}},
                            point(3, {700, 500})};
    PointImage::Options options;
    options.figure = 2;
    options.language = "zh-Hans";
    const auto here = PointImage::make(full, {1512, 982}, marks, options);
    // result() blocks until the worker is done, which keeps the locals captured by reference alive
    // for the whole run.
    const auto there = QtConcurrent::run([&] { return PointImage::make(full, {1512, 982}, marks, options); }).result();
    ASSERT_TRUE(here && there);
    EXPECT_EQ(decode(*here), decode(*there));
}
