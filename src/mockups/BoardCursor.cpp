/*
 * Scales seven fixed points by the rectangle's height on both axes, so its width cannot distort
 * the arrow: at height 100 the rightmost point lies 46.2 across and 55 down.
 */
#include "mockups/BoardCursor.h"

namespace BoardCursor {

QPainterPath path(const QRectF& r) {
    static constexpr QPointF shape[] = {{0, 0}, {0, 0.78}, {0.21, 0.60}, {0.36, 0.95}, {0.50, 0.89}, {0.36, 0.55}, {0.66, 0.55}};
    const double h = r.height();
    QPainterPath path;
    for (size_t i = 0; i < std::size(shape); ++i) {
        const QPointF pt(r.left() + h * shape[i].x() * 0.7, r.top() + h * shape[i].y());
        if (i == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

}
