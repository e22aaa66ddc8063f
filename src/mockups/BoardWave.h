#pragma once
#include <QColor>
#include <QPainter>

// A still level meter: 14 capsule bars, 20 points high.
namespace BoardWave {
constexpr double width = 14 * 2.5 + 13 * 2.5, height = 20;
void paint(QPainter& p, QPointF topLeft, const QColor& color);
}
