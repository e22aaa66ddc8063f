/*
 * Cuts the area around the marks out of a screen grab, scales it, draws the marks and label and
 * encodes the result. make() calls render(), which takes the area from cropRect() and the scale
 * from scaleFor(). Three units meet here: marks and crops are in screen points, the cut-out is in
 * the grab's pixels, and the result is in output pixels. Nothing is kept between calls.
 */
#include "capture/PointImage.h"

#include "capture/FigureLang.h"
#include "capture/MarkDrawing.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace PointImage {
namespace {

constexpr double grow = 120;
constexpr double minWidth = 720;
constexpr double minHeight = 440;

// Places a span of length `size` centred on `centre` inside [0, limit].
double place(double centre, double size, double limit) {
    // With size 720 and limit 1440, centre 100 gives -260, moved to 0, and centre 1400 gives 1040,
    // moved back to 720. The size must not exceed the limit, or the start turns negative;
    // cropRect() caps it first.
    double start = centre - size / 2;
    if (start <= 0) start = 0;
    if (limit - size < start) start = limit - size;
    return start;
}

int roundAway(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// With the crop at (100, 50) and scale 2, a 40 x 30 mark at (130.25, 80) gives [61, 60, 80, 60].
// Position and size are rounded separately, so their sum can differ by a pixel from the rounded
// far edge.
std::array<int, 4> Layout::box(const Mark& mark) const {
    return {roundAway((mark.rect.x() - crop.x()) * scale), roundAway((mark.rect.y() - crop.y()) * scale),
            roundAway(mark.rect.width() * scale), roundAway(mark.rect.height() * scale)};
}

// A point mark at (1000, 500) on a 1440 x 900 screen grows to 240 x 240, is raised to 720 x 440
// and lands at (640, 280).
QRectF cropRect(QSizeF points, const QList<Mark>& marks) {
    const double W = points.width(), H = points.height();
    if (marks.isEmpty()) return QRectF(0, 0, W, H);

    // QRectF::united skips empty rectangles, and a point mark's rectangle is empty: unite by edges.
    const QRectF first = marks.first().rect.normalized();
    double left = first.left(), top = first.top(), right = first.right(), bottom = first.bottom();
    for (const Mark& m : marks) {
        const QRectF r = m.rect.normalized();
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    const QRectF R(left - grow, top - grow, right - left + 2 * grow, bottom - top + 2 * grow);

    // The screen's size is applied last and so beats the minimum: a screen 640 wide gives a crop
    // 640 wide.
    const double w = std::min(std::max(R.width(), minWidth), W);
    const double h = std::min(std::max(R.height(), minHeight), H);
    const double x = place(R.center().x(), w, W);
    const double y = place(R.center().y(), h, H);

    const QRectF cut = QRectF(x, y, w, h).intersected(QRectF(0, 0, W, H));
    // The zero size makes render() return a null image.
    if (cut.isEmpty()) return QRectF(std::floor(cut.x()), std::floor(cut.y()), 0, 0);
    // Edges move outwards, so no part of the area is lost: 10.3 to 730.3 becomes 10 to 731.
    const double x0 = std::floor(cut.left()), y0 = std::floor(cut.top());
    return QRectF(x0, y0, std::ceil(cut.right()) - x0, std::ceil(cut.bottom()) - y0);
}

// With density 2 and maxEdge 2000, a crop 720 wide stays at 2, while one 1440 wide drops to 2000 /
// 1440, about 1.39.
double scaleFor(QRectF crop, double pixelsPerPoint, double maxEdge) {
    const double longer = std::max(crop.width(), crop.height());
    if (longer <= 0) return pixelsPerPoint;
    return std::min(pixelsPerPoint, maxEdge / longer);
}

QImage render(const QImage& screen, QSizeF points, const QList<Mark>& marks, const Options& options) {
    if (screen.isNull() || points.width() <= 0) return {};
    // Taken from the width alone and used for both axes, so `points` must have the grab's
    // proportions.
    const double f = screen.width() / points.width();
    const QRectF crop = cropRect(points, marks);
    const double scale = scaleFor(crop, f, options.maxEdge);
    const int outW = roundAway(crop.width() * scale), outH = roundAway(crop.height() * scale);
    if (outW < 1 || outH < 1) return {};

    // The pixel cut-out, widened to whole pixels and kept inside the image.
    const QRectF px(crop.x() * f, crop.y() * f, crop.width() * f, crop.height() * f);
    // A QRect built from two corners includes both, hence the -1: pixels 10.5 to 20.2 become 10 to
    // 20, 11 in all.
    const QRect whole = QRect(QPoint(int(std::floor(px.left())), int(std::floor(px.top()))),
                              QPoint(int(std::ceil(px.right())) - 1, int(std::ceil(px.bottom())) - 1))
                            .intersected(screen.rect());
    if (whole.isEmpty()) return {};
    const QImage cut = screen.copy(whole);
    if (cut.isNull()) return {};

    QImage out(outW, outH, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return {};
    // Qt's smooth scaling averages when shrinking, which keeps thin screen text legible.
    const QImage scaled = cut.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              .scaled(outW, outH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.drawImage(QPointF(0, 0), scaled);
    // Marks are drawn after scaling, so the resampling does not blur them; the label comes last
    // and lies on top.
    if (options.drawMarks)
        for (const Mark& m : marks) MarkDrawing::draw(painter, m, scale, crop.topLeft());
    if (options.figure)
        MarkDrawing::drawFigure(painter, *options.figure, scale,
                                options.language.isEmpty() ? FigureLang::current() : options.language);
    painter.end();
    return out;
}

std::optional<QByteArray> make(const QImage& screen, QSizeF points, const QList<Mark>& marks, const Options& options) {
    const QImage image = render(screen, points, marks, options);
    if (image.isNull()) return std::nullopt;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the picture goes to an opaque format first.
    const bool ok = options.jpeg ? image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 80)
                                 : image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    if (!ok || data.isEmpty()) return std::nullopt;
    return data;
}
}
