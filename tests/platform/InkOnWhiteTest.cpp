#include "platform/tesseract/InkOnWhite.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {
QImage gray(QSize size, int ground) {
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(QColor(ground, ground, ground));
    return image;
}
int at(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); }
}

TEST(InkOnWhite, EveryGroundTurnsWhiteAndInkKeepsItsContrast) {
    struct Case {
        int ground, ink;
    };
    for (const Case c : {Case{255, 20}, Case{30, 212}, Case{140, 0}, Case{235, 90}}) {
        QImage image = gray({200, 100}, c.ground);
        QPainter(&image).fillRect(QRect(60, 40, 3, 20), QColor(c.ink, c.ink, c.ink));  // a stroke
        const QImage out = InkOnWhite::of(image);
        EXPECT_EQ(at(out, 10, 10), 255) << c.ground;
        EXPECT_EQ(at(out, 61, 50), 255 - std::abs(c.ground - c.ink)) << c.ground;
    }
    // A white page is handed on as it was.
    QImage page = gray({300, 80}, 255);
    QPainter(&page).fillRect(QRect(20, 20, 200, 2), Qt::black);
    EXPECT_EQ(InkOnWhite::of(page), page);
}

TEST(InkOnWhite, AWindowBesideDarkGroundKeepsItsEdge) {
    QImage image = gray({400, 200}, 30);
    QPainter(&image).fillRect(QRect(200, 0, 200, 200), Qt::white);
    const QImage out = InkOnWhite::of(image);
    // Both sides are ground; only the few pixels at the edge itself may read as ink.
    for (int x : {0, 150, 200 - InkOnWhite::step - 1, 200 + InkOnWhite::step, 399})
        EXPECT_EQ(at(out, x, 100), 255) << x;
}

// A bar of another ground above the text (an editor's banner): where its lower edge cuts through a cell,
// its last rows must not come out as a rule of ink over the line below.
TEST(InkOnWhite, ABarAboveTextLeavesNoRuleAlongItsEdge) {
    QImage image = gray({200, 120}, 255);
    QPainter p(&image);
    p.fillRect(QRect(0, 20, 200, 41), QColor(30, 30, 30));  // rows 20 to 60
    const QRect stroke(100, 68, 3, 12);
    p.fillRect(stroke, Qt::black);
    p.end();
    const QImage out = InkOnWhite::of(image);
    for (int y = 50; y < stroke.top(); ++y)
        for (int x = 0; x < out.width(); x += 7) ASSERT_GT(at(out, x, y), 240) << x << "," << y;
    EXPECT_LT(at(out, stroke.left() + 1, stroke.center().y()), 20);
}

// A colour diff in a dark terminal: lines on a ground of their own, one or several in a row, and a line
// of tall glyphs with no empty row of its own between two of them. Each line's ground turns white, its
// letters keep their contrast to it, a descender near a highlight's end included.
TEST(InkOnWhite, LinesOnAGroundOfTheirOwnComeOutInkOnWhite) {
    constexpr int page = 30, green = 121, red = 90, lineHeight = 18;
    QImage image = gray({600, 200}, page);
    QPainter p(&image);
    const auto letters = [&](int top, int right, int level) {
        for (int x = 12; x + 3 <= right; x += 9) p.fillRect(QRect(x, top + 4, 3, 10), QColor(level, level, level));
    };
    struct Line {
        int top, ground, ink, right;
    };
    const QList<Line> lines = {
        {20, green, 0, 300},   // alone on the page
        {80, green, 0, 420},   // two in a row
        {98, green, 0, 250},
        {140, red, 220, 380},  // below the line of tall glyphs
    };
    for (const Line& l : lines) {
        p.fillRect(QRect(0, l.top, l.right + 12, lineHeight), QColor(l.ground, l.ground, l.ground));
        letters(l.top, l.right, l.ink);
    }
    p.fillRect(QRect(244, 106, 1, 12), Qt::black);  // a descender near the end of a line, into the one below
    // Tall glyphs filling their line's height, between the second green line and the red one.
    for (int x = 12; x + 10 <= 380; x += 14) {
        p.fillRect(QRect(x, 117, 10, 2), QColor(200, 200, 200));
        p.fillRect(QRect(x + 4, 117, 2, lineHeight), QColor(200, 200, 200));
        p.fillRect(QRect(x, 133, 10, 2), QColor(200, 200, 200));
    }
    p.end();
    const QImage out = InkOnWhite::of(image);
    for (const Line& l : lines) {
        for (int x = 16; x < l.right; x += 9) {
            ASSERT_GT(at(out, x, l.top + 2), 240) << "ground above the letters of line " << l.top << " at " << x;
            ASSERT_GT(at(out, x + 2, l.top + 9), 240) << "ground between the letters of line " << l.top << " at " << x;
            ASSERT_LT(at(out, x - 3, l.top + 9), 255 - std::abs(l.ground - l.ink) + 10) << "letter of line " << l.top << " at " << x;
        }
    }
    for (int x = 12; x + 10 <= 380; x += 14) ASSERT_GT(at(out, x + 8, 125), 240) << "page between tall glyphs at " << x;

    // Strokes closer together than letters stand (two pixels apart).
    QImage dense = gray({400, 60}, page);
    QPainter d(&dense);
    d.fillRect(QRect(0, 20, 320, lineHeight), QColor(green, green, green));
    for (int x = 10; x < 300; x += 3) d.fillRect(QRect(x, 24, 1, 10), Qt::black);
    d.end();
    const QImage denseOut = InkOnWhite::of(dense);
    for (int x = 10; x < 300; x += 3) {
        ASSERT_GT(at(denseOut, x + 1, 29), 240) << "ground between close letters at " << x;
        ASSERT_LT(at(denseOut, x, 29), 255 - green + 10) << "close letter at " << x;
    }
}

TEST(InkOnWhite, BlankBoxesLeaveNoTraceOfTheirEdges) {
    // A painted box thinner than the span, not flat enough to be a ground of its own (a blurred one):
    // left to itself its ends would read as brackets.
    QImage image = gray({500, 120}, 255);
    const QRect box(100, 40, 300, 40);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) image.scanLine(y)[x] = (x + y) % 2 ? 130 : 150;
    const QImage bare = InkOnWhite::of(image);
    EXPECT_LT(at(bare, box.left() + 2, box.center().y()), 200);
    const QImage out = InkOnWhite::of(image, {box});
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) ASSERT_EQ(at(out, x, y), 255) << x << "," << y;
}

// Letters stand on a link's underline, one letter's stroke runs through it; a rule with nothing on it,
// a pair of underscores and a filled bar are no underlines.
TEST(InkOnWhite, UnderlinesUnderLettersGoAndOtherRunsStay) {
    struct Case {
        const char* name;
        QRect run;       // the horizontal run of ink
        bool letters;    // letters standing on it, one row above
        bool dropped;
    };
    const QList<Case> cases = {
        {"a link's underline", QRect(20, 40, 120, 1), true, true},
        {"an underline two pixels thick", QRect(20, 40, 120, 2), true, true},
        {"a rule alone", QRect(20, 40, 120, 1), false, false},
        {"two underscores", QRect(20, 40, InkOnWhite::underline - 4, 1), true, false},
        {"a filled bar", QRect(20, 34, 120, 7), true, false},
    };
    for (const Case& c : cases) {
        QImage image = gray({200, 80}, 255);
        QPainter p(&image);
        p.fillRect(c.run, Qt::black);
        if (c.letters)
            for (int x = c.run.left(); x + 4 <= c.run.right(); x += 7) p.fillRect(QRect(x, c.run.top() - 9, 4, 8), Qt::black);
        const QRect descender(c.run.left() + 10, c.run.top() - 6, 1, 12);
        p.fillRect(descender, Qt::black);
        p.end();
        const QImage before = image;
        const QList<QRect> dropped = InkOnWhite::dropUnderlines(image);
        EXPECT_EQ(!dropped.isEmpty(), c.dropped) << c.name;
        const int y = c.run.bottom();
        EXPECT_EQ(at(image, c.run.left() + 3, y), c.dropped ? 255 : 0) << c.name;
        EXPECT_EQ(at(image, descender.left(), y), 0) << c.name;  // a stroke that crosses it stays
        if (!c.dropped) EXPECT_EQ(image, before) << c.name;
    }
}

// Green or yellow text on white is nearly as light as the page in grey, but dark in one channel: it
// comes out as strong ink. A pale highlight, light in grey too, does not; a picture with no colour comes
// out as its grey would.
TEST(InkOnWhite, ColouredInkIsMeasuredInTheChannelWhereItDiffers) {
    struct Case {
        QColor ink, ground;
        int darkest;  // 255 less the widest channel's distance
    };
    for (const Case c : {Case{QColor(0, 205, 0), Qt::white, 0}, Case{QColor(205, 205, 0), Qt::white, 0},
                         Case{QColor(255, 80, 80), QColor(90, 0, 0), 90}}) {
        QImage image({200, 100}, QImage::Format_RGB32);
        image.fill(c.ground);
        QPainter(&image).fillRect(QRect(60, 40, 3, 20), c.ink);
        const QImage grey = InkOnWhite::of(image.convertToFormat(QImage::Format_Grayscale8));
        const QImage out = InkOnWhite::ofColours(image);
        EXPECT_GT(at(grey, 61, 50), 96) << qPrintable(c.ink.name());
        EXPECT_EQ(at(out, 61, 50), c.darkest) << qPrintable(c.ink.name());
        EXPECT_EQ(at(out, 10, 10), 255) << qPrintable(c.ink.name());
    }
    // A pale highlight on white, and text on it: the highlight stays ground.
    QImage pale({200, 100}, QImage::Format_RGB32);
    pale.fill(Qt::white);
    QPainter(&pale).fillRect(QRect(0, 40, 30, 20), QColor(255, 235, 130));
    EXPECT_GT(at(InkOnWhite::ofColours(pale), 15, 50), InkOnWhite::colourGate);
    QImage plain({200, 100}, QImage::Format_RGB32);
    plain.fill(QColor(30, 30, 30));
    QPainter(&plain).fillRect(QRect(60, 40, 3, 20), QColor(200, 200, 200));
    EXPECT_EQ(InkOnWhite::ofColours(plain), InkOnWhite::of(plain.convertToFormat(QImage::Format_Grayscale8)));
}

// Scan lines are told by ink that stops a pixel short of more ink below it, with no stems, and rows of
// ground inside a line: text drawn as scan lines is; ordinary text is not, small letters' close strokes
// and proportional fonts of 7 or 8 px included. Closing the gaps leaves no blank row inside a letter.
TEST(InkOnWhite, ScanLinesAreToldFromOrdinaryTextAndClosed) {
    const auto text = [](const char* family, int px) {
        QImage image = gray({px * 40, px * 4}, 255);
        QPainter p(&image);
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(px);
        p.setFont(font);
        p.drawText(QRect(4, px, image.width(), px * 2), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("e=mc2; s3cr3t_Key: a8B#Wq"));
        p.end();
        return image.convertToFormat(QImage::Format_Grayscale8);
    };
    for (const char* family : {"DejaVu Sans Mono", "DejaVu Sans", "Liberation Sans", "Noto Sans"})
        for (int px : {7, 8, 9, 11, 13, 16, 24}) {
            const QImage plain = text(family, px);
            EXPECT_FALSE(InkOnWhite::scanLined(plain)) << family << " " << px;
            if (px < 9) continue;  // smaller, scan lines leave too little of a letter to read
            QImage lined = plain;
            for (int y = 1; y < lined.height(); y += 2) std::fill_n(lined.scanLine(y), lined.width(), uchar(255));
            EXPECT_TRUE(InkOnWhite::scanLined(lined)) << family << " " << px;
            InkOnWhite::fillScanLines(lined);
            EXPECT_FALSE(InkOnWhite::scanLined(lined)) << family << " " << px;
        }
}
