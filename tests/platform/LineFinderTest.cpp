#include "platform/tesseract/InkOnWhite.h"
#include "platform/tesseract/LineFinder.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
QImage inked(const QString& file) {
    const QImage image(QStringLiteral(VORNTIDE_SOURCE_DIR "/tests/shots/screens/") + file);
    QImage gray = InkOnWhite::of(image.convertToFormat(QImage::Format_Grayscale8));
    InkOnWhite::dropUnderlines(gray);  // as the engine reads it
    return gray;
}

const LineFinder::Line* lineAt(const QList<LineFinder::Line>& lines, int y) {
    for (const LineFinder::Line& line : lines)
        if (line.box.top() <= y && line.box.bottom() >= y) return &line;
    return nullptr;
}
}  // namespace

// Crops of real terminals and editors: every whole line of text is found once, a cursor block, the edge
// of a window and a line the picture's edge cuts through are not; blanks split words where they stand.
TEST(LineFinder, EveryLineOfTextOnRealScreensIsFoundOnce) {
    struct Line {
        int y;      // a row through it
        int words;  // blanks between them, plus one
    };
    struct Case {
        const char* file;
        int lines;
        QList<Line> some;
    };
    const QList<Case> cases = {
        // Two panes of a terminal, a cursor block under the upper one's last line.
        {"terminal-password-label.png", 16, {{172, 3}, {28, 10}, {188, 2}}},
        // An editor's gutter apart from its text, a key after " = ", a line cut by the bottom edge.
        {"editor-key-label.png", 5, {{35, 5}, {52, 7}}},
        {"editor-dark-link-address.png", 5, {{25, 10}}},
        {"editor-dark-private-key.png", 14, {{110, 3}, {60, 10}}},
        // Labels at 12 px whose two Chinese characters touch ("秘钥＝", "密码："), each a line of its own.
        {"page-chinese-labels-touching.png", 8, {{34, 1}, {64, 1}}},
    };
    for (const Case& c : cases) {
        const QList<LineFinder::Line> lines = LineFinder::lines(inked(c.file));
        EXPECT_EQ(lines.size(), c.lines) << c.file;
        for (const Line& l : c.some) {
            const LineFinder::Line* found = lineAt(lines, l.y);
            ASSERT_TRUE(found) << c.file << " y " << l.y;
            EXPECT_EQ(found->words.size(), l.words) << c.file << " y " << l.y;
        }
    }
}

TEST(LineFinder, RulesFramesAndSpecksAreNoText) {
    QImage page(600, 200, QImage::Format_Grayscale8);
    page.fill(255);
    {
        QPainter p(&page);
        p.fillRect(QRect(10, 20, 500, 2), Qt::black);   // a rule
        p.drawRect(QRect(20, 40, 300, 140));            // a frame
        for (int x = 40; x < 300; x += 9) p.fillRect(QRect(x, 100, 2, 2), Qt::black);  // a dotted leader
        p.drawRect(QRect(350, 60, 64, 18));             // a button's outline
        p.fillRect(QRect(450, 60, 64, 18), Qt::black);  // a filled badge
    }
    EXPECT_TRUE(LineFinder::lines(page).isEmpty());
}

TEST(LineFinder, AColonOrEqualsSignIsASeparator) {
    // "口令：NxuzScTya3dono": the value after a full-width colon; "export 密钥 = p6JHs…": after " = ".
    struct Case {
        const char* file;
        int y;
    };
    for (const Case c : {Case{"terminal-password-label.png", 188}, Case{"editor-key-label.png", 35}}) {
        const QList<LineFinder::Line> lines = LineFinder::lines(inked(c.file));
        const LineFinder::Line* line = lineAt(lines, c.y);
        ASSERT_TRUE(line) << c.file;
        EXPECT_TRUE(std::any_of(line->columns.begin(), line->columns.end(), [](const auto& col) { return col.separator; })) << c.file;
    }
}

// A line in a dim red on a dark red banner (an editor's highlighted line under a tooltip) is found whole,
// as the white lines around it are.
TEST(LineFinder, ADimLineOnAColouredGroundIsFound) {
    const QList<LineFinder::Line> lines = LineFinder::lines(inked("editor-dim-line-under-banner.png"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LineFinder::Line& l) {
        return l.box.contains(60, 28) && l.box.contains(260, 28);
    }));
}

// Under a tooltip's half-transparent banner two lines of a dark editor keep a fraction of their contrast
// (dim red on dark red): too faint for the line finder, found whole in the lifted ink, the tooltip's own
// title left out, while screens with no such lines give no faint line.
TEST(LineFinder, LinesUnderAHalfTransparentBannerAreFoundFaint) {
    const auto faintOf = [](const QString& file) {
        const QImage image(QStringLiteral(VORNTIDE_SOURCE_DIR "/tests/shots/screens/") + file);
        QImage ungated;
        QImage gray = InkOnWhite::ofColours(image, {}, &ungated);
        InkOnWhite::dropUnderlines(gray);
        const QList<LineFinder::Line> found = LineFinder::lines(gray);
        return std::pair(found, LineFinder::faintLines(InkOnWhite::lifted(ungated, image), found));
    };
    const auto [found, faint] = faintOf("editor-faint-lines-under-tooltip.png");
    const auto holds = [](const QList<LineFinder::Line>& lines, QPoint p) {
        return std::any_of(lines.begin(), lines.end(), [&](const LineFinder::Line& l) { return l.box.contains(p); });
    };
    for (const QPoint p : {QPoint(200, 72), QPoint(650, 72), QPoint(60, 88), QPoint(300, 88)}) {
        EXPECT_FALSE(holds(found, p)) << p.x() << "," << p.y();
        EXPECT_TRUE(holds(faint, p)) << p.x() << "," << p.y();
    }
    EXPECT_TRUE(holds(found, QPoint(400, 76)));  // the tooltip's title
    EXPECT_FALSE(holds(faint, QPoint(400, 76)));
    for (const char* file : {"terminal-password-label.png", "page-chinese-label-2x.png"})
        EXPECT_TRUE(faintOf(file).second.isEmpty()) << file;
}
