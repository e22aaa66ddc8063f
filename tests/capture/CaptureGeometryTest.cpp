/*
 * Checks the record that spot builds from a frozen screen: the crop around the marks, the scale,
 * the marks themselves and the path of the saved picture. The frame comes in pixels and the screen
 * size in points, and their ratio is the scale. Three tests pass their own save argument to steer
 * or skip the writing; the last leaves it out and looks for the file on disk.
 */
#include "capture/CaptureGeometry.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QImage screen(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    return img;
}
}  // namespace

TEST(CaptureGeometry, OnePointMarkOnARetinaScreen) {
    QImage saved;
    // Stands in for the disk: it decodes the PNG for the checks below and returns a fixed path,
    // which must come back unchanged as raw_image.
    const auto save = [&](const QByteArray& png) -> std::optional<QString> {
        saved = QImage::fromData(png, "PNG");
        return QString("raw/2025-03-07 09.05.02-a1b2c3.png");
    };
    // 2880 pixels over 1440 points give scale 2, so the crop of 720 by 440 points is saved as 1440
    // by 880 pixels.
    const QJsonObject spot = CaptureGeometry::spot(screen(2880, 1800), {1440, 900}, 1u,
                                                   {Mark{1, QRectF(10, 10, 0, 0), 0.4, {}}}, save);
    EXPECT_EQ(spot["screen_pt"].toArray(), (QJsonArray{1440, 900}));
    EXPECT_EQ(spot["crop"].toArray(), (QJsonArray{0, 0, 720, 440}));
    EXPECT_EQ(spot["scale"].toDouble(), 2.0);
    // Each entry is number, x, y, width, height in points; a point mark keeps zero width and
    // height.
    EXPECT_EQ(spot["pts"].toArray(), (QJsonArray{QJsonValue(QJsonArray{1, 10, 10, 0, 0})}));
    EXPECT_EQ(spot["display"].toInteger(), 1);
    EXPECT_EQ(spot["raw_image"].toString(), "raw/2025-03-07 09.05.02-a1b2c3.png");
    // The clean crop: same cut and size as the figure, no marks.
    EXPECT_EQ(saved.size(), QSize(1440, 880));
    // Pixel (20, 20) is the mark's point (10, 10) at scale 2 with the crop starting at the origin,
    // so a mark drawn there would change the colour.
    EXPECT_EQ(saved.pixelColor(20, 20), QColor(Qt::darkCyan));
}

TEST(CaptureGeometry, NoMarksAndAFailedSave) {
    const auto fail = [](const QByteArray&) -> std::optional<QString> { return std::nullopt; };
    const QJsonObject spot = CaptureGeometry::spot(screen(1920, 1080), {1920, 1080}, std::nullopt, {}, fail);
    // Without marks the crop is the whole screen.
    EXPECT_EQ(spot["crop"].toArray(), (QJsonArray{0, 0, 1920, 1080}));
    EXPECT_TRUE(spot["pts"].toArray().isEmpty());
    EXPECT_DOUBLE_EQ(spot["scale"].toDouble(), 1.0);
    EXPECT_FALSE(spot.contains("display"));
    EXPECT_FALSE(spot.contains("raw_image"));
}

TEST(CaptureGeometry, MarksKeepTheirOrder) {
    const QList<Mark> marks{Mark{1, QRectF(100, 100, 50, 20), 1, {}}, Mark{2, QRectF(300, 200, 0, 0), 2, {}}};
    const QJsonObject spot = CaptureGeometry::spot(screen(1440, 900), {1440, 900}, 0u, marks, nullptr);
    const QJsonArray pts = spot["pts"].toArray();
    ASSERT_EQ(pts.size(), 2);
    EXPECT_EQ(pts[0].toArray(), (QJsonArray{1, 100, 100, 50, 20}));
    EXPECT_EQ(pts[1].toArray(), (QJsonArray{2, 300, 200, 0, 0}));
    EXPECT_EQ(spot["display"].toInteger(), 0);
}

TEST(CaptureGeometry, KeepsTheCleanCropInTheHistory) {
    QTemporaryDir account;
    qputenv("DADIDU_DADUZED_ODO", account.path().toUtf8());
    const QJsonObject spot = CaptureGeometry::spot(screen(2880, 1800), {1440, 900}, 0u,
                                                   {Mark{1, QRectF(10, 10, 0, 0), 0, {}}});
    // Unset before the first assertion, because a failing ASSERT returns at once and would leave
    // the variable set for later tests.
    qunsetenv("DADIDU_DADUZED_ODO");
    const QString raw = spot["raw_image"].toString();
    ASSERT_TRUE(raw.startsWith("raw/")) << raw.toStdString();
    EXPECT_TRUE(raw.endsWith(".png"));
    EXPECT_EQ(QImage(account.path() + "/history/" + raw).size(), QSize(1440, 880));
}
