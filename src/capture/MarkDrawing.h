#pragma once
#include "capture/Mark.h"

#include <QPainterPath>
#include <QPen>
#include <QString>

class QPainter;

// Draws marks and the figure label. Geometry is in screen points: a point p lands at
// (p - offset) * scale in the painter's top-left-origin coordinates. Shared by the figure
// renderer and the live canvas (scale 1, offset 0).
namespace MarkDrawing {
// One mark: outline (box), smoothed stroke (freehand) or dot (point), with its number badge.
void draw(QPainter& painter, const Mark& mark, double scale, QPointF offset);
// The area that draw() may touch for this mark at scale 1: its outline or stroke, the dot and the
// badge off its corner, with the line's width.
QRectF extent(const Mark& mark);
// The smoothed path through a freehand stroke, not yet stroked; stroke it with strokePen.
QPainterPath freehand(const QList<QPointF>& stroke, double scale, QPointF offset);
// Line width 3 points, round caps and joins, in the mark colour.
QPen strokePen(double scale);
// The dark label pill in the top-left corner ("图2", "Image 2").
void drawFigure(QPainter& painter, qint64 figure, double scale, const QString& lang);
}
