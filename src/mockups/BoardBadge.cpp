/*
 * Centres the number in bold on an accent disc, with a font size of 0.58 of the diameter: an
 * 18-point badge gets 10.44.
 */
#include "mockups/BoardBadge.h"

#include "mockups/MockPaint.h"

void BoardBadge::paint(QPainter& p, QPointF topLeft) const {
    const QRectF disc(topLeft, QSizeF(size, size));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(brand.accent);
    p.drawEllipse(disc);
    p.setPen(brand.onAccent);
    p.setFont(MockPaint::font({}, size * 0.58, QFont::Bold));
    p.drawText(disc, Qt::AlignCenter, QString::number(n));
    p.restore();
}
