#pragma once
#include <QPainter>

// The three window lights: red, yellow and green 12-point discs, 8 apart.
namespace BoardLights {
constexpr double width = 3 * 12 + 2 * 8, height = 12;
void paint(QPainter& p, QPointF topLeft, double spacing = 8);
}
