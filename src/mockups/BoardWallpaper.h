#pragma once
#include <QPainter>

// The desktop behind the mock windows: a diagonal three-colour gradient.
namespace BoardWallpaper {
void paint(QPainter& p, const QRectF& r, bool dark);
}
