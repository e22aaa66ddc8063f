/*
 * Measures and paints text line by line, putting a badge in front of the lines that
 * MarkedLine::split gives a number. height and paint repeat the same layout arithmetic, so a
 * change to one has to be made in the other or callers will reserve the wrong space.
 */
#include "mockups/BoardMarkedText.h"

#include "history/MarkedLine.h"
#include "mockups/BoardBadge.h"
#include "mockups/MockPaint.h"

namespace {
constexpr double badge = 18, gap = 8, spacing = 6;
}

// Each line is laid out on its first baseline: the badge's centre sits 0.36 of the font size above it.
double BoardMarkedText::height(double width) const {
    double y = 0;
    bool first = true;
    for (const MarkedLine& line : MarkedLine::split(text)) {
        if (!first) y += spacing;
        first = false;
        // The badge column of 26 is taken from the wrap width, so numbered lines break earlier
        // than plain ones.
        const double textWidth = line.number ? width - badge - gap : width;
        const MockPaint::Text t{line.body, MockPaint::font({}, size, QFont::Normal), brand.ink, size * 0.25, textWidth};
        const double baseline = t.firstBaseline();
        const double badgeTop = baseline - size * 0.36 - badge / 2;
        // A badge may rise above its text: with size 15 and a baseline at 12, badgeTop is 12 - 5.4
        // - 9 = -2.4, and the line grows by 2.4.
        const double top = line.number ? std::min(0.0, badgeTop) : 0;
        const double bottom = std::max(t.size().height(), line.number ? badgeTop + badge : 0);
        y += bottom - top;
    }
    return y;
}

void BoardMarkedText::paint(QPainter& p, QPointF topLeft, double width) const {
    double y = topLeft.y();
    bool first = true;
    for (const MarkedLine& line : MarkedLine::split(text)) {
        if (!first) y += spacing;
        first = false;
        const double textWidth = line.number ? width - badge - gap : width;
        const MockPaint::Text t{line.body, MockPaint::font({}, size, QFont::Normal), brand.ink, size * 0.25, textWidth};
        const double baseline = t.firstBaseline();
        const double badgeTop = baseline - size * 0.36 - badge / 2;
        const double top = line.number ? std::min(0.0, badgeTop) : 0;
        double x = topLeft.x();
        if (line.number) {
            // Subtracting the negative top moves badge and text down together, which keeps the
            // badge inside the line.
            BoardBadge{int(*line.number), brand, badge}.paint(p, QPointF(x, y + badgeTop - top));
            x += badge + gap;
        }
        t.draw(p, QPointF(x, y - top));
        y += std::max(t.size().height(), line.number ? badgeTop + badge : 0) - top;
    }
}
