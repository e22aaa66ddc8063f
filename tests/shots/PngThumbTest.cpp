#include "shots/PngThumb.h"

#include "base/PngBytes.h"
#include "shots/Redactor.h"
#include "shots/ShotStore.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <functional>

namespace {
QByteArray be32(quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

QByteArray chunk(const char* type, const QByteArray& body) {
    const QByteArray typed = QByteArray(type, 4) + body;
    return be32(quint32(body.size())) + typed + be32(libdeflate_crc32(0, typed.constData(), size_t(typed.size())));
}

int paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The rows of `image` (8-bit RGB or RGBA) as a PNG writer stores them, row y filtered with `filterOf(y)`.
QByteArray filteredRows(const QImage& image, bool alpha, const std::function<int(int)>& filterOf) {
    const int bpp = alpha ? 4 : 3;
    const int bytes = image.width() * bpp;
    QByteArray out, prior(bytes, 0);
    for (int y = 0; y < image.height(); ++y) {
        QByteArray row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            row += char(qRed(p));
            row += char(qGreen(p));
            row += char(qBlue(p));
            if (alpha) row += char(qAlpha(p));
        }
        const int filter = filterOf(y);
        out += char(filter);
        for (int i = 0; i < bytes; ++i) {
            const int x = uchar(row[i]), a = i >= bpp ? uchar(row[i - bpp]) : 0, b = uchar(prior[i]),
                      c = i >= bpp ? uchar(prior[i - bpp]) : 0;
            const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? paeth(a, b, c) : 0;
            out += char(x - predicted);
        }
        prior = row;
    }
    return out;
}

QByteArray header(quint32 width, quint32 height, int depth, int colour, int interlace = 0) {
    const char rest[5] = {char(depth), char(colour), 0, 0, char(interlace)};
    return be32(width) + be32(height) + QByteArray(rest, 5);
}

QByteArray pngOf(const QByteArray& ihdr, const QByteArray& rows, const QByteArray& extra = {}) {
    const QByteArray zlib = qCompress(rows).mid(4);  // qCompress leads with the length
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + extra + chunk("IDAT", zlib.left(zlib.size() / 2)) +
           chunk("IDAT", zlib.mid(zlib.size() / 2)) + chunk("IEND", {});
}

QByteArray pngOf(const QImage& image, bool alpha, const std::function<int(int)>& filterOf) {
    return pngOf(header(quint32(image.width()), quint32(image.height()), 8, alpha ? 6 : 2), filteredRows(image, alpha, filterOf));
}

// Random colours, pixel by pixel: every filter meets every case of its predictor.
QImage noise(QSize size, bool translucent) {
    QRandomGenerator random(7);
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(random.bounded(256), random.bounded(256), random.bounded(256), translucent ? random.bounded(256) : 255));
    return image;
}

// The mean of the 2 x 2 pixels at (2x, 2y), premultiplied.
QRgb meanOfFour(const QImage& image, int x, int y) {
    int sum[4] = {};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const QRgb p = image.pixel(2 * x + dx, 2 * y + dy);
            const int a = qAlpha(p);
            sum[0] += qRed(p) * a;
            sum[1] += qGreen(p) * a;
            sum[2] += qBlue(p) * a;
            sum[3] += a;
        }
    return qRgba((sum[0] + 510) / 1020, (sum[1] + 510) / 1020, (sum[2] + 510) / 1020, (sum[3] + 2) / 4);
}

}  // namespace

// Every row filter, alone and mixed, reads back to the picture: each thumbnail pixel at half size is
// the mean of the four it stands for.
TEST(PngThumbTest, EachRowFilterReadsBackToThePicture) {
    const std::function<int(int)> mixed = [](int y) { return (y * 7 / 3) % 5; };
    struct Case {
        const char* name;
        bool alpha, translucent;
        std::function<int(int)> filterOf;
    };
    const Case cases[] = {
        {"rgb none", false, false, [](int) { return 0; }}, {"rgb sub", false, false, [](int) { return 1; }},
        {"rgb up", false, false, [](int) { return 2; }},   {"rgb average", false, false, [](int) { return 3; }},
        {"rgb paeth", false, false, [](int) { return 4; }}, {"rgb mixed", false, false, mixed},
        {"rgba opaque mixed", true, false, mixed},         {"rgba paeth", true, true, [](int) { return 4; }},
        {"rgba mixed", true, true, mixed},
    };
    const QImage picture = noise({960, 540}, true);
    for (const Case& c : cases) {
        const QImage source = c.translucent ? picture : picture.convertToFormat(QImage::Format_RGB32);
        const std::optional<QImage> thumb = PngThumb::read(pngOf(source, c.alpha, c.filterOf), 480);
        ASSERT_TRUE(thumb) << c.name;
        ASSERT_EQ(thumb->size(), QSize(480, 270)) << c.name;
        // Opaque pictures come out without alpha, whether or not the file had a channel for it.
        EXPECT_EQ(thumb->format(), c.translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32) << c.name;
        int wrong = 0;
        for (int y = 0; y < 270; ++y)
            for (int x = 0; x < 480; ++x) {
                const QRgb want = meanOfFour(source, x, y);
                const QRgb got = reinterpret_cast<const QRgb*>(thumb->constScanLine(y))[x];
                const bool near = std::abs(qRed(got) - qRed(want)) <= 1 && std::abs(qGreen(got) - qGreen(want)) <= 1 &&
                                  std::abs(qBlue(got) - qBlue(want)) <= 1 && std::abs(qAlpha(got) - qAlpha(want)) <= 1;
                wrong += near ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

// Sizes that do not divide: every thumbnail pixel gets some of the picture, none is left black.
TEST(PngThumbTest, OddSizesCoverTheWholeThumbnail) {
    const QSize sizes[] = {{1001, 333}, {2561, 1441}, {7, 3001}, {5000, 3}};
    for (const QSize size : sizes) {
        QImage plain(size, QImage::Format_RGB32);
        plain.fill(qRgb(30, 140, 200));
        const std::optional<QImage> thumb = PngThumb::read(pngOf(plain, false, [](int y) { return y % 5; }), 480);
        ASSERT_TRUE(thumb) << size.width() << "x" << size.height();
        EXPECT_EQ(thumb->size(), size.scaled(480, 480, Qt::KeepAspectRatio).expandedTo({1, 1}));
        QImage want(thumb->size(), QImage::Format_RGB32);
        want.fill(qRgb(30, 140, 200));
        EXPECT_EQ(*thumb, want) << size.width() << "x" << size.height();
    }
}

// What Qt's own writer makes (its filters chosen row by row) gives the thumbnail the general decoder
// gives, within a few levels (the two shrink a little differently).
TEST(PngThumbTest, AWrittenScreenshotLooksAsTheGeneralDecoderShowsIt) {
    QImage screen(2560, 1440, QImage::Format_RGB32);
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) screen.setPixel(x, y, qRgb(x / 10 % 256, y / 6 % 256, (x / 80 + y / 80) % 2 ? 220 : 40));
    QByteArray file = pngBytes(screen).value();
    const std::optional<QImage> thumb = PngThumb::read(file, 480);
    ASSERT_TRUE(thumb);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setScaledSize(thumb->size());
    const QImage general = reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(general.size(), thumb->size());
    double difference = 0;
    for (int y = 0; y < general.height(); ++y)
        for (int x = 0; x < general.width(); ++x) {
            const QRgb a = thumb->pixel(x, y), b = general.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    EXPECT_LT(difference / (3.0 * general.width() * general.height()), 2.0);
}

// Files it does not read are left to the general decoder, and damaged ones give nothing: never a
// picture with rows of another, never a huge allocation on a header's word.
TEST(PngThumbTest, ReadsOnlyWholeScreenshotsOfItsKind) {
    QImage plain(960, 540, QImage::Format_RGB32);
    plain.fill(Qt::darkGreen);
    const QByteArray rows = filteredRows(plain, false, [](int) { return 1; });
    const QByteArray ihdr = header(960, 540, 8, 2);
    const QByteArray good = pngOf(ihdr, rows);
    ASSERT_TRUE(PngThumb::read(good, 480));
    QByteArray flipped = good;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x10);
    QByteArray badFilter = rows;
    badFilter[0] = 5;
    const QByteArray small = pngBytes(plain.scaled(400, 225)).value();
    struct Case {
        const char* name;
        QByteArray file;
    };
    const Case cases[] = {
        {"cut short", good.left(good.size() - 20)},
        {"a damaged byte", flipped},
        {"a row missing", pngOf(ihdr, rows.left(rows.size() - (960 * 3 + 1)))},
        {"rows running on", pngOf(ihdr, rows + rows.left(960 * 3 + 1))},
        {"an unknown filter", pngOf(ihdr, badFilter)},
        {"a header claiming 65535 x 65535", pngOf(header(65535, 65535, 8, 2), rows)},
        {"a zero width", pngOf(header(0, 540, 8, 2), rows)},
        // (3 x 2863398913 + 1) x 4294836226 bytes of rows wrap round to 8, which the data then holds
        {"a size that wraps round", pngOf(header(2863398913u, 4294836226u, 8, 2), QByteArray(8, 0))},
        {"interlaced", pngOf(header(960, 540, 8, 2, 1), rows)},
        {"16 bits", pngOf(header(960, 540, 16, 2), rows)},
        {"a palette", pngOf(header(960, 540, 8, 3), rows)},
        {"a see-through colour", pngOf(ihdr, rows, chunk("tRNS", QByteArray(6, 0)))},
        {"an orientation", pngOf(ihdr, rows, chunk("eXIf", QByteArray("MM\0*\0\0\0\x08", 8)))},
        {"an unknown critical chunk", pngOf(ihdr, rows, chunk("ZZZZ", "x"))},
        {"small enough as it is", small},
        {"no PNG", QByteArray("GIF89a") + QByteArray(100, 0)},
        {"nothing", QByteArray()},
    };
    for (const Case& c : cases) EXPECT_FALSE(PngThumb::read(c.file, 480)) << c.name;
}

// Screenshots of other kinds still get their thumbnails, through the general decoder.
TEST(PngThumbTest, OtherKindsStillGetThumbnails) {
    QTemporaryDir dir;
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    const QImage kinds[] = {picture.convertToFormat(QImage::Format_RGBX64), picture.convertToFormat(QImage::Format_Indexed8),
                            picture.convertToFormat(QImage::Format_Grayscale8)};
    for (const QImage& kind : kinds) {
        const QString path = dir.filePath(QStringLiteral("kind%1.png").arg(int(kind.format())));
        ASSERT_TRUE(kind.save(path));
        const std::optional<QImage> thumb = ShotStore::makeThumb(path, 480);
        ASSERT_TRUE(thumb) << int(kind.format());
        EXPECT_EQ(thumb->size(), QSize(480, 270));
    }
}
