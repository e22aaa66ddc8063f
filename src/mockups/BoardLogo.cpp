/*
 * Lays out a round "1" mark followed by the name, both centred on one common height. nameText is
 * the single source of the name's font and colour, so extent measures exactly what paint draws.
 */
#include "mockups/BoardLogo.h"

#include "mockups/MockPaint.h"

namespace {
MockPaint::Text nameText(const BoardLogo& l) {
    return {l.name, MockPaint::font(l.brand.display, l.size, QFont::DemiBold, l.brand.tracking),
            l.onBrand ? l.brand.onAccent : l.brand.ink};
}
}  // namespace

// The mark is 1.3 times the font size and sits 8 before the name; size 20 gives 26 + 8 + the text
// width.
QSizeF BoardLogo::extent() const {
    const QSizeF text = nameText(*this).size();
    return {size * 1.3 + 8 + text.width(), std::max(size * 1.3, text.height())};
}

void BoardLogo::paint(QPainter& p, QPointF topLeft) const {
    const QSizeF all = extent();
    const double mark = size * 1.3;
    // Whichever of mark and name is lower gets half the height difference above it.
    const QRectF disc(topLeft.x(), topLeft.y() + (all.height() - mark) / 2, mark, mark);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(onBrand ? brand.onAccent : brand.accent);
    p.drawEllipse(disc);
    p.setPen(onBrand ? brand.accent : brand.onAccent);
    p.setFont(MockPaint::font({}, size * 0.75, QFont::Bold));
    p.drawText(disc, Qt::AlignCenter, QStringLiteral("1"));
    p.restore();
    const MockPaint::Text t = nameText(*this);
    t.draw(p, QPointF(topLeft.x() + mark + 8, topLeft.y() + (all.height() - t.size().height()) / 2));
}
