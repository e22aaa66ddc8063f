/*
 * Draws a fixed row of bars centred on one line, 5 points apart; the last ends at 13 x 5 + 2.5 =
 * 67.5, the declared `width`.
 */
#include "mockups/BoardWave.h"

#include "mockups/MockPaint.h"

#include <array>

namespace BoardWave {

void paint(QPainter& p, QPointF topLeft, const QColor& color) {
    static constexpr std::array<double, 14> levels{0.25, 0.45, 0.8, 0.55, 1.0, 0.7, 0.4, 0.85, 0.6, 0.95, 0.5, 0.3, 0.65, 0.35};
    for (size_t i = 0; i < levels.size(); ++i) {
        const double h = std::max(levels[i] * height, 2.5);
        const QRectF bar(topLeft.x() + double(i) * 5, topLeft.y() + (height - h) / 2, 2.5, h);
        MockPaint::fill(p, MockPaint::rounded(bar, -1), color);
    }
}

}
