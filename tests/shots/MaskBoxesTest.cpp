#include "shots/MaskBoxes.h"

#include "shots/Rendered.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// Three lines of "text" (strokes with letter gaps) on white, 14 px tall, 21 px apart, and a marker at
// the end of each line taller than its text, as an editor draws one.
QImage threeLines() {
    QImage gray(400, 80, QImage::Format_Grayscale8);
    gray.fill(255);
    QPainter p(&gray);
    for (int line = 0; line < 3; ++line) {
        const int top = 5 + line * 21;
        for (int x = 10; x < 300; x += 8) p.fillRect(x, top, 2, 14, QColor(60, 60, 60));
        p.fillRect(310, top - 3, 8, 20, QColor(90, 90, 90));
    }
    return gray;
}

TextRecognizer::BoxedLine reading(int top, int height) {
    TextRecognizer::BoxedLine line;
    for (int x = 10; x < 300; x += 8) {
        line.text += 'k';
        line.boxes.append(QRect(x, top, 6, height));
    }
    return line;
}
}

// A closer reading now and then gives its letters the height of all it read: the box is cut down to the
// line it runs along, so the lines above and below stay readable. A box of one line stays whole.
TEST(MaskBoxes, ABoxOverThreeLinesIsCutToItsOwn) {
    const QImage gray = threeLines();
    const auto boxes = [&](const TextRecognizer::BoxedLine& line) {
        return MaskBoxes::of(line, {{0, line.text.size()}}, gray);
    };
    const QList<QRect> tall = boxes(reading(8, 45));
    ASSERT_EQ(tall.size(), 1);
    EXPECT_EQ(tall[0].top(), 26 - Redactor::boxMargin);
    EXPECT_EQ(tall[0].bottom(), 39 + Redactor::boxMargin);
    // Over five such lines too.
    QImage five(400, 120, QImage::Format_Grayscale8);
    five.fill(255);
    {
        QPainter p(&five);
        for (int line = 0; line < 5; ++line)
            for (int x = 10; x < 300; x += 8) p.fillRect(x, 5 + line * 21, 2, 14, QColor(60, 60, 60));
    }
    const TextRecognizer::BoxedLine overFive = reading(8, 87);
    const QList<QRect> cut = MaskBoxes::of(overFive, {{0, overFive.text.size()}}, five);
    ASSERT_EQ(cut.size(), 1);
    EXPECT_LE(cut[0].height(), 14 + 2 * Redactor::boxMargin + 6);
    const QList<QRect> one = boxes(reading(26, 14));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].top(), 26 - Redactor::boxMargin);
    EXPECT_EQ(one[0].bottom(), 39 + Redactor::boxMargin);
}

// Letters drawn as scan lines (a row of ink, two of ground) are one line: the box keeps their height.
TEST(MaskBoxes, LettersDrawnAsScanLinesKeepTheirBox) {
    QImage gray(400, 40, QImage::Format_Grayscale8);
    gray.fill(255);
    for (int y = 8; y < 26; y += 3) std::fill_n(gray.scanLine(y) + 10, 290, uchar(40));
    const TextRecognizer::BoxedLine line = reading(8, 18);
    const QList<QRect> boxes = MaskBoxes::of(line, {{0, line.text.size()}}, gray);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].top(), 8 - Redactor::boxMargin);
    EXPECT_EQ(boxes[0].bottom(), 25 + Redactor::boxMargin);
}

// A letter the reader boxed into the line above, within half again its line's height, gives no rows.
TEST(MaskBoxes, ALetterReachingIntoAnotherLineGivesNoRows) {
    TextRecognizer::BoxedLine line = reading(26, 14);
    line.boxes[3] = QRect(line.boxes[3].left(), 19, 6, 21);
    const QList<QRect> boxes = MaskBoxes::of(line, {{0, line.text.size()}}, threeLines());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].top(), 26 - Redactor::boxMargin);
    EXPECT_EQ(boxes[0].bottom(), 39 + Redactor::boxMargin);
}

// Two readings of one stretch give one box: the wider, over the rows of the other where one reading
// gave its letters the height of two lines. A word's box inside it, over other rows, stays.
TEST(MaskBoxes, TheSameStretchReadTwiceGivesOneBoxOverItsOwnRows) {
    struct Case {
        const char* name;
        QList<QRect> boxes, distinct;
    };
    const QList<Case> cases = {
        {"a tall reading and a tight one", {QRect(10, 10, 200, 30), QRect(12, 16, 196, 14)}, {QRect(10, 16, 200, 14)}},
        {"the tight one first", {QRect(12, 16, 196, 14), QRect(10, 10, 200, 30)}, {QRect(10, 16, 200, 14)}},
        {"a word inside it", {QRect(10, 10, 200, 30), QRect(12, 16, 196, 14), QRect(50, 11, 20, 10)},
         {QRect(10, 16, 200, 14), QRect(50, 11, 20, 10)}},
        {"the same box twice", {QRect(10, 16, 200, 14), QRect(10, 16, 200, 14)}, {QRect(10, 16, 200, 14)}},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskBoxes::distinct(c.boxes), c.distinct) << c.name;
}

// A box carried along the letters the reader left out of a key on a highlighted line ends with them:
// the dark page past the highlight's end is no ink to carry it on to the window's edge.
TEST(MaskBoxes, ATailEndsWhereAHighlightEnds) {
    QImage gray(400, 60, QImage::Format_Grayscale8);
    gray.fill(40);
    QPainter p(&gray);
    p.fillRect(0, 20, 153, 20, QColor(150, 150, 150));
    TextRecognizer::BoxedLine line;
    for (int x = 10; x < 150; x += 8) {
        p.fillRect(x, 23, 1, 14, QColor(20, 20, 20));
        p.fillRect(x + 4, 23, 1, 14, QColor(20, 20, 20));
        p.fillRect(x + 1, 23, 3, 2, QColor(20, 20, 20));
        if (x < 100) {
            line.text += 'k';
            line.boxes.append(QRect(x, 23, 5, 14));
        }
    }
    const QList<QRect> boxes = MaskBoxes::of(line, {{0, line.text.size()}}, gray);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].right(), 150 + Redactor::boxMargin);
}
