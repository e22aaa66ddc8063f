/*
 * Draws three discs in a row, each step being 12 plus the spacing: the default 8 puts them at 0,
 * 20 and 40, ending at 52.
 */
#include "mockups/BoardLights.h"

#include "mockups/BoardPalette.h"

namespace BoardLights {

void paint(QPainter& p, QPointF topLeft, double spacing) {
    const QColor colours[] = {BoardPalette::close(), BoardPalette::minimize(), BoardPalette::zoom()};
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        p.drawEllipse(QRectF(topLeft.x() + i * (12 + spacing), topLeft.y(), 12, 12));
    }
    p.restore();
}

}
