/*
 * Paints surfaces and symbols with a caller's painter, as vector shapes rather than images. A
 * surface is layered from the back: shadow, fill, then border. Both entry points save and restore
 * the painter, so pen, brush and transform changes do not reach the caller.
 */
#include "capture/HUDPaint.h"

#include "base/Palette.h"

#include <QPainterPath>

namespace HUDPaint {
namespace {

// A negative radius becomes half the shorter side: a 144 x 30 rectangle gets 15, which makes fully
// round ends.
QPainterPath rounded(const QRectF& r, double radius) {
    const double rad = radius < 0 ? std::min(r.width(), r.height()) / 2 : radius;
    QPainterPath path;
    path.addRoundedRect(r, rad, rad);
    return path;
}

// A soft shadow from stacked translucent copies of the shape, widest and faintest outside.
void shadowOf(QPainter& p, const QRectF& r, double radius) {
    constexpr int steps = 8;
    const QColor base = Palette::hudShadow();
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = steps; i >= 1; --i) {
        QColor c = base;
        // The outermost copy (i = 8) has 1/8 of the 0.22 share, the innermost (i = 1) all of it.
        // The copies overlap, so the shadow deepens towards the shape.
        c.setAlphaF(base.alphaF() * 0.22 * (1.0 - double(i - 1) / steps));
        p.setBrush(c);
        const double grow = i;
        const QRectF s = r.translated(0, 4).adjusted(-grow, -grow, grow, grow);
        // The corner radius grows with the outline to keep the corners parallel; the capsule
        // marker -1 must pass through without growing.
        p.drawPath(rounded(s, radius < 0 ? -1 : radius + grow));
    }
    p.restore();
}

}  // namespace

void surface(QPainter& p, const QRectF& r, const QColor& fill, double radius, bool shadow) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (shadow) shadowOf(p, r, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(rounded(r, radius));
    p.setPen(QPen(Palette::hudLine(), 1));
    p.setBrush(Qt::NoBrush);
    // Half a unit of inset keeps the 1-wide line inside the fill. The clamp matters for radius 0:
    // -0.5 would be read as a capsule.
    p.drawPath(rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), radius < 0 ? -1 : std::max(0.0, radius - 0.5)));
    p.restore();
}

// A name that matches no branch draws nothing.
void symbol(QPainter& p, const QString& name, QPointF c, double size, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(c);
    // The scale applies to pen widths too: at size 24 the 1.8 stroke becomes 3.6.
    p.scale(size / 12.0, size / 12.0);  // drawn on a 12 x 12 grid centred on the origin
    QPen pen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (name == QLatin1String("arrow.left") || name == QLatin1String("arrow.right")) {
        if (name == QLatin1String("arrow.right")) p.scale(-1, 1);
        p.drawLine(QPointF(-5, 0), QPointF(5, 0));
        p.drawPolyline(QPolygonF({QPointF(-0.5, -4.5), QPointF(-5, 0), QPointF(-0.5, 4.5)}));
    } else if (name == QLatin1String("trash")) {
        pen.setWidthF(1.5);
        p.setPen(pen);
        p.drawLine(QPointF(-5, -3.5), QPointF(5, -3.5));
        p.drawPolyline(QPolygonF({QPointF(-2, -3.5), QPointF(-2, -5.5), QPointF(2, -5.5), QPointF(2, -3.5)}));
        p.drawPolygon(QPolygonF({QPointF(-4, -3.5), QPointF(-3.3, 5.5), QPointF(3.3, 5.5), QPointF(4, -3.5)}));
        p.drawLine(QPointF(-1.2, -1), QPointF(-1.2, 3.5));
        p.drawLine(QPointF(1.2, -1), QPointF(1.2, 3.5));
    } else if (name.startsWith(QLatin1String("mic"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(-2.6, -6, 5.2, 8.6), 2.6, 2.6);
        p.setPen(QPen(color, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // the lower half of the ellipse, the cradle under the microphone.
        p.drawArc(QRectF(-4.4, -3.8, 8.8, 8.4), 180 * 16, 180 * 16);
        p.drawLine(QPointF(0, 4.6), QPointF(0, 6.2));
        if (name == QLatin1String("mic.slash.fill")) {
            // A wider stroke in the pill colour goes first and cuts a gap of (3.2 - 1.4) / 2 = 0.9
            // on each side of the slash. The gap blends in only on a background of that colour.
            p.setPen(QPen(Palette::hudPill(), 3.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(-5.5, -5.5), QPointF(5.5, 5.5));
            p.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(-5.5, -5.5), QPointF(5.5, 5.5));
        }
    }
    p.restore();
}

}  // namespace HUDPaint
