#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <functional>
#include <limits>

// Drawing shared by the mock pictures: continuous-corner shapes, strokes that stay inside their
// shape, soft shadows, antialiased clips, wrapped text and the project's symbols.
namespace MockPaint {
using Draw = std::function<void(QPainter&)>;

// A rounded rectangle whose corners ease into the sides (no visible kink where the arc starts).
// radius < 0, or one at least half the shorter side, gives a capsule.
QPainterPath rounded(const QRectF& r, double radius);
void fill(QPainter& p, const QPainterPath& shape, const QBrush& brush);
// A stroke of `width` lying wholly inside the rounded rectangle `r`.
void strokeInside(QPainter& p, const QRectF& r, double radius, const QBrush& brush, double width = 1);

struct Shadow {
    QColor color;
    double radius = 0;  // blur radius in points
    QPointF offset;
};
// `draw` with a blurred copy of its own pixels in the shadow colour behind it. `bounds` must hold
// everything `draw` paints.
void shadowed(QPainter& p, const QRectF& bounds, const Shadow& shadow, const Draw& draw);
// Only the blurred copy, without the drawing itself.
void castShadow(QPainter& p, const QRectF& bounds, const Shadow& shadow, const Draw& draw);
// `draw` seen only inside `clip`, with antialiased edges.
void clipped(QPainter& p, const QPainterPath& clip, const Draw& draw);
// `draw` composited as one layer at `opacity`, so its own overlaps do not add up.
void faded(QPainter& p, const QRectF& bounds, double opacity, const Draw& draw);
// `fill` seen through an alpha `mask` stretched over `frame`.
void masked(QPainter& p, const QRectF& frame, const QBrush& fill, const QImage& mask);
// A fixed-size picture drawn at `width`, scaled about its top-left corner; returns the height taken.
double scaled(QPainter& p, QPointF at, QSizeF size, double width, const Draw& draw);

// Text in one font and colour, wrapped at `width` (infinite: one line per paragraph).
struct Text {
    QString text;
    QFont font;
    QColor color;
    double lineSpacing = 0;  // extra points between lines; negative draws them closer
    double width = std::numeric_limits<double>::infinity();
    Qt::Alignment align = Qt::AlignLeft;

    QSizeF size() const;
    double firstBaseline() const;  // from the top of the block
    void draw(QPainter& p, QPointF topLeft) const;
};
// A font of `family` (empty: the system font) at `pixels`; `tracking` is letter spacing as a fraction
// of the size; `mono` picks the monospaced design when `family` is empty.
QFont font(const QString& family, double pixels, QFont::Weight weight, double tracking = 0, bool mono = false);

// The system font at `pixels`.
QFont sys(double pixels, QFont::Weight weight = QFont::Normal);
// An sRGB colour written #RRGGBB, at `opacity`.
QColor hex(const char* rgb, double opacity = 1);
// `c` with its opacity multiplied by `opacity`.
QColor faded(QColor c, double opacity);

// One of the project's symbols tinted `color`, fitted into `box`.
void symbol(QPainter& p, const QString& name, const QRectF& box, const QColor& color);
}
