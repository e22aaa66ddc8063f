/*
 * Fills a rectangle with a gradient from its top left to its bottom right corner; callers clip it
 * for rounded corners.
 */
#include "mockups/BoardWallpaper.h"

#include "mockups/BoardPalette.h"

#include <QLinearGradient>

namespace BoardWallpaper {

void paint(QPainter& p, const QRectF& r, bool dark) {
    const auto colours = dark ? BoardPalette::wallpaperDark() : BoardPalette::wallpaper();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, colours[0]);
    g.setColorAt(0.5, colours[1]);
    g.setColorAt(1, colours[2]);
    p.fillRect(r, g);
}

}
