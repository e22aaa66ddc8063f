/*
 * Checks how the text under a mark is read: the mark becomes an area in points, the area is
 * clipped to the screenshot and scaled, a recogniser returns lines, and the lines are joined into
 * a short summary. The geometry and summary tests pass in a fake recogniser to see what it is
 * given and to fix what it returns. The last two leave it out and run the default one on drawn
 * pictures.
 */
#include "capture/MarkReader.h"

#include <QFont>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// The returned function holds a pointer to this object, so the Fake must outlive each read that
// uses it.
struct Fake {
    std::optional<QStringList> answer;
    QList<QSize> seen;
    MarkReader::Recognize fn() {
        return [this](const QImage& image) {
            seen.append(image.size());
            return answer;
        };
    }
};

// A screen-like picture with one line of text at `at` (top-left, pixels).
QImage screenWith(const QString& text, QPoint at, int pixelSize, const QString& family, int scale = 1) {
    QImage image(1920 * scale, 1080 * scale, QImage::Format_RGB32);
    image.fill(QColor(246, 246, 246));
    QPainter p(&image);
    QFont font(family);
    font.setPixelSize(pixelSize * scale);
    p.setFont(font);
    p.setPen(QColor(30, 30, 30));
    // drawText places the baseline, so the font size is added to turn the wanted top edge into
    // one.
    p.drawText(at * scale + QPoint(0, pixelSize * scale), text);
    return image;
}

// Surrounds the text that the recognition test draws at (110, 110).
const Mark box{1, QRectF(100, 100, 300, 40), 0, {}};
}  // namespace

TEST(MarkReader, AreaIsTheMarkGrownOrABoxAroundAPoint) {
    // A margin of 8 on each side: 50 - 8 = 42, and 100 + 16 = 116.
    EXPECT_EQ(MarkReader::area(Mark{1, QRectF(50, 60, 100, 20), 0, {}}), QRectF(42, 52, 116, 36));
    // A mark without size gets 240 x 80 centred on it: 500 - 120 = 380, and 300 - 40 = 260.
    EXPECT_EQ(MarkReader::area(Mark{1, QRectF(500, 300, 0, 0), 0, {}}), QRectF(380, 260, 240, 80));
}

TEST(MarkReader, CutsTheClippedAreaAtReadingDensity) {
    Fake f;
    f.answer = QStringList{"x"};
    const QImage screen(400, 300, QImage::Format_RGB32);
    // A point 5 pt from the corner at 2 px/pt: (-115, -35, 240, 80) pt clipped to 250 x 90 px, then 1.5x.
    EXPECT_EQ(MarkReader::read(screen, 2, Mark{1, QRectF(5, 5, 0, 0), 0, {}}, f.fn()), "x");
    ASSERT_EQ(f.seen.size(), 1);
    // What remains on the image is 125 x 45 pt, or 250 x 90 px, and 1.5 times that is 375 x 135.
    EXPECT_EQ(f.seen[0], QSize(375, 135));
    // Wholly off the image: nothing, and the recogniser is not asked.
    EXPECT_FALSE(MarkReader::read(screen, 2, Mark{1, QRectF(900, 900, 50, 50), 0, {}}, f.fn()));
    EXPECT_EQ(f.seen.size(), 1);
}

TEST(MarkReader, SummaryJoinsTrimsAndCuts) {
    const QString eighty(80, QChar('a'));
    struct Case {
        std::optional<QStringList> lines;
        std::optional<QString> text;
    };
    // Up to 80 characters stay whole and the 81st is replaced by an ellipsis. The last row counts
    // as 80 although its emoji takes several code units, so cutting by string length would split
    // it.
    const Case cases[] = {
        {std::nullopt, std::nullopt},                                 // recognition failed
        {QStringList{}, std::nullopt},                                // no text
        {QStringList{" \t", ""}, std::nullopt},                       // only blanks
        {QStringList{" File\t", "", "Edit", "视图 "}, "File / Edit / 视图"},
        {QStringList{eighty}, eighty},
        {QStringList{eighty + "b"}, eighty + "…"},
        {QStringList{QString(79, 'a') + "👍🏽"}, QString(79, 'a') + "👍🏽"},  // one user-perceived character
    };
    for (const Case& c : cases) {
        Fake f;
        f.answer = c.lines;
        EXPECT_EQ(MarkReader::read(QImage(600, 400, QImage::Format_RGB32), 1, box, f.fn()), c.text);
    }
}

TEST(MarkReader, ReadsEnglishAndChineseScreenText) {
    const struct {
        QString text, family;
        int scale;
    } cases[] = {
        {"Hello World", "DejaVu Sans", 1},
        {"Hello World", "DejaVu Sans", 2},
        {"设置面板通知中心", "Noto Sans CJK SC", 1},
    };
    for (const auto& c : cases) {
        // At scale 2 the picture and the text double in pixels while the mark stays in points, so
        // both scales must read the same.
        const QImage screen = screenWith(c.text, QPoint(110, 110), 14, c.family, c.scale);
        EXPECT_EQ(MarkReader::read(screen, c.scale, box), c.text) << c.text.toStdString() << " x" << c.scale;
    }
}

TEST(MarkReader, AnEmptyAreaReadsAsNothing) {
    QImage blank(800, 600, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // No text gives no value, not an empty string.
    EXPECT_EQ(MarkReader::read(blank, 1, box), std::nullopt);
}
