#pragma once
#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

// Drawing shared by the parts of the heads-up display: capsule surfaces with their border and soft
// shadow, and the few symbols the display uses.
namespace HUDPaint {
// A rounded surface: fill, 1-pt border inside the shape, and optionally the HUD shadow (radius 8,
// 4 pt down). radius < 0 means a capsule.
void surface(QPainter& p, const QRectF& r, const QColor& fill, double radius, bool shadow);
// "arrow.left", "arrow.right", "trash", "mic.fill", "mic.slash.fill", drawn to fit a square of `size`
// points centred on `centre`.
void symbol(QPainter& p, const QString& name, QPointF centre, double size, const QColor& color);
}
