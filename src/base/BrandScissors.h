#pragma once
#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

// The application's glyph, a pair of scissors drawn in code: rings on the left, blades opening to the
// right. Used by the status item and the screenshot panel. The holes are transparent at every size.
namespace BrandScissors {
// 18 x 18 logical pixels at the given device pixel ratio, in one colour on transparency (black makes a
// template the caller may tint). Made once per ratio and colour.
QImage image(qreal devicePixelRatio = 1.0, const QColor& color = Qt::black);
// Draws the glyph into a rectangle of any size on a 100 x 100 grid.
void draw(QPainter& painter, const QRectF& rect, const QColor& color);
}
