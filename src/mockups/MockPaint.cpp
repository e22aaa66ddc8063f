/*
 * Each drawing helper works on the caller's QPainter. Effects that must not touch what is already
 * on the canvas go through Layer: a transparent image aligned to the device's pixels is painted
 * with the caller's transform, altered as a whole, then copied back without resampling. Shadows,
 * clips, group opacity, masks and tinted symbols differ only in what happens between those two
 * steps. Text takes another path: measuring and drawing both run the same layout, so sizes and
 * drawn lines agree.
 */
#include "mockups/MockPaint.h"

#include "base/Paths.h"
#include "base/Typo.h"

#include <QHash>
#include <QPaintDevice>
#include <QSvgRenderer>
#include <QTextLayout>

#include <cmath>
#include <memory>
#include <vector>

namespace MockPaint {
namespace {

// The corner of a continuous rounded rectangle as three cubic pieces, for the top-right corner of a
// rectangle whose right edge is at x = 0 and top edge at y = 0; the other corners are mirrored.
constexpr double reach = 1.52866483;

// `c` is the sharp corner point, `in` and `out` are unit vectors along the two sides, and offsets
// are multiples of `r`. With r = 10 the curve leaves the first side about 15.3 before the corner
// and joins the next about 15.3 after it.
void corner(QPainterPath& path, QPointF c, double r, QPointF in, QPointF out) {
    // `in` runs along the edge into the corner, `out` along the edge leaving it
    auto at = [&](double along, double across) { return c + in * (along * r) + out * (across * r); };
    // Draws the straight side up to the curve, so the path must already have a current point.
    path.lineTo(at(-reach, 0));
    path.cubicTo(at(-1.08849323, 0), at(-0.86840689, 0), at(-0.63149399, 0.07491100));
    path.cubicTo(at(-0.37282392, 0.16905899), at(-0.16905899, 0.37282392), at(-0.07491100, 0.63149399));
    path.cubicTo(at(0, 0.86840689), at(0, 1.08849323), at(0, reach));
}

// A layer in device pixels over `bounds` of the painter's current coordinates.
struct Layer {
    QImage image;
    QPoint origin;  // device pixels
    QTransform transform;

    Layer(QPainter& p, const QRectF& bounds) {
        const QTransform device = p.deviceTransform();
        QRect rect = device.mapRect(bounds).toAlignedRect();
        // Cutting to the device's area keeps bounds that reach far past the edge from allocating a
        // huge image.
        if (p.device()) rect = rect.intersected(outside(p).mapRect(QRectF(0, 0, p.device()->width(), p.device()->height())).toAlignedRect());
        origin = rect.topLeft();
        // A null image cannot be painted on, so an empty intersection still gets one pixel.
        image = QImage(rect.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // The caller's mapping runs first, then the shift to the layer's corner: with origin (200,
        // 100), a point meant for device pixel (230, 140) lands on (30, 40) here.
        transform = device * QTransform::fromTranslate(-origin.x(), -origin.y());
    }

    // What lies between the painter's world and the pixels: the render's scale and offset.
    static QTransform outside(const QPainter& p) { return p.worldTransform().inverted() * p.deviceTransform(); }

    // The returned painter points into `image`, so it must be destroyed before the image is read
    // or drawn; callers confine it to an inner block. Pen, brush and opacity start at their
    // defaults, and the caller's opacity is applied once, in drawOn.
    std::unique_ptr<QPainter> painter(const QPainter& like) {
        auto lp = std::make_unique<QPainter>(&image);
        lp->setRenderHints(like.renderHints());
        lp->setTransform(transform);
        lp->setFont(like.font());
        return lp;
    }

    // Draws the layer back pixel for pixel.
    void drawOn(QPainter& p, QPoint shift = {}, double opacity = 1) const {
        p.save();
        // The world transform is chosen to cancel the outer one. The combined mapping is then the
        // identity, and one layer pixel covers one device pixel.
        p.setWorldTransform(outside(p).inverted());
        p.setOpacity(p.opacity() * opacity);
        p.drawImage(QPointF(origin + shift), image);
        p.restore();
    }
};

// Three box passes approximate a gaussian of the given standard deviation (in pixels).
void boxBlurAlpha(std::vector<float>& a, int w, int h, double sigma) {
    if (sigma < 0.5) return;
    // `r` is the reach to each side of the centre pixel: sigma 2 gives sqrt(17) / 2, rounded to 2,
    // a box five pixels wide.
    const int r = std::max(1, int(std::lround(std::sqrt(12.0 * sigma * sigma / 3 + 1) / 2)));
    std::vector<float> tmp(a.size());
    // One pass over `count` lines of `len` values; `stride` leads from line to line and `step`
    // from value to value, so the same code serves rows and columns. Values beyond the ends count
    // as zero.
    auto pass = [&](std::vector<float>& src, std::vector<float>& dst, int len, int count, int stride, int step) {
        const float scale = 1.0f / float(2 * r + 1);
        for (int line = 0; line < count; ++line) {
            const int base = line * stride;
            auto value = [&](int i) { return (i < 0 || i >= len) ? 0.0f : src[base + i * step]; };
            float sum = 0;
            for (int i = -r; i <= r; ++i) sum += value(i);
            for (int i = 0; i < len; ++i) {
                dst[base + i * step] = sum * scale;
                // The window slides by adding the value that enters and dropping the one that
                // leaves, so the cost per pixel does not grow with `r`. This needs `src` and `dst`
                // to be different buffers.
                sum += value(i + r + 1) - value(i - r);
            }
        }
    };
    // Each round goes across into `tmp` and down back into `a`, so the result ends in the caller's
    // buffer.
    for (int k = 0; k < 3; ++k) {
        pass(a, tmp, w, h, w, 1);
        pass(tmp, a, h, w, 1, w);
    }
}

// Only the layer's alpha matters here; its colours are ignored. The result has the same size, so
// the caller must have left room for the blur to spread.
QImage shadowImage(const QImage& layer, const QColor& color, double sigma) {
    const int w = layer.width(), h = layer.height();
    std::vector<float> alpha(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < w; ++x) alpha[size_t(y) * w + x] = float(qAlpha(line[x])) / 255.0f;
    }
    boxBlurAlpha(alpha, w, h, sigma);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    const double ca = color.alphaF();
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The running sum can drift slightly outside 0 to 1 through rounding, hence the clamp.
            const double a = std::clamp(double(alpha[size_t(y) * w + x]) * ca, 0.0, 1.0);
            // The format is premultiplied, so the channels are scaled by the alpha too: red 200 at
            // alpha 0.5 is stored as 100 with alpha 128.
            line[x] = qRgba(int(color.red() * a + 0.5), int(color.green() * a + 0.5), int(color.blue() * a + 0.5),
                            int(a * 255 + 0.5));
        }
    }
    return out;
}

// The square root of the area factor gives one length factor, unaffected by rotation: a plain
// scale by 2 has determinant 4 and yields 2.
double deviceScale(const QPainter& p) {
    const QTransform t = p.deviceTransform();
    return std::sqrt(std::abs(t.determinant()));
}

}  // namespace

QPainterPath rounded(const QRectF& r, double radius) {
    QPainterPath path;
    const double half = std::min(r.width(), r.height()) / 2;
    if (radius < 0 || radius >= half) {
        path.addRoundedRect(r, half, half);
        return path;
    }
    // Continuous corners use more of the side than their radius. On a shorter side of 24, radius 7
    // needs 10.7 of the available 12 and fits; radius 8 needs 12.2, the curves would overlap, and
    // ordinary arcs are used.
    if (radius * reach > half) {
        path.addRoundedRect(r, radius, radius);
        return path;
    }
    // Starts where the top-left corner will end, so the four clockwise corners meet the start
    // again.
    path.moveTo(r.left() + radius * reach, r.top());
    corner(path, r.topRight(), radius, {1, 0}, {0, 1});
    corner(path, r.bottomRight(), radius, {0, 1}, {-1, 0});
    corner(path, r.bottomLeft(), radius, {-1, 0}, {0, -1});
    corner(path, r.topLeft(), radius, {0, -1}, {1, 0});
    path.closeSubpath();
    return path;
}

void fill(QPainter& p, const QPainterPath& shape, const QBrush& brush) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(shape);
    p.restore();
}

void strokeInside(QPainter& p, const QRectF& r, double radius, const QBrush& brush, double width) {
    // A pen is centred on its path, so moving the path in by half the width keeps the outer edge
    // on `r`.
    const double inset = width / 2;
    const QRectF inner = r.adjusted(inset, inset, -inset, -inset);
    p.save();
    QPen pen(brush, width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The radius shrinks with the inset to stay concentric: 7 becomes 6.5 for width 1. Without the
    // floor at zero, a radius below the inset would turn negative and ask for a capsule.
    p.drawPath(rounded(inner, radius < 0 ? -1 : std::max(0.0, radius - inset)));
    p.restore();
}

// `draw` runs twice when the shadow has any opacity, so it must paint the same thing each time.
void shadowed(QPainter& p, const QRectF& bounds, const Shadow& shadow, const Draw& draw) {
    castShadow(p, bounds, shadow, draw);
    draw(p);
}

void castShadow(QPainter& p, const QRectF& bounds, const Shadow& shadow, const Draw& draw) {
    if (shadow.color.alpha() > 0) {
        // The blur's sigma is half the radius, so this margin leaves four sigmas on each side for
        // it to fade out.
        const QRectF grown = bounds.adjusted(-shadow.radius * 2, -shadow.radius * 2, shadow.radius * 2, shadow.radius * 2);
        Layer layer(p, grown);
        {
            auto lp = layer.painter(p);
            draw(*lp);
        }
        // Sigma is given in points but the blur counts pixels: radius 2 at scale 2 means sigma 2
        // pixels.
        const double scale = deviceScale(p);
        Layer out = layer;
        out.image = shadowImage(layer.image, shadow.color, shadow.radius / 2 * scale);
        // Subtracting the mapped origin removes the translation and leaves the offset as a pure
        // vector: (0, 1) at scale 2 becomes (0, 2) pixels.
        const QPointF shift = p.deviceTransform().map(shadow.offset) - p.deviceTransform().map(QPointF(0, 0));
        out.drawOn(p, shift.toPoint());
    }
}

void clipped(QPainter& p, const QPainterPath& clip, const Draw& draw) {
    Layer layer(p, clip.boundingRect());
    {
        auto lp = layer.painter(p);
        // `draw` should leave no clip or opacity set on this painter, since both would also affect
        // the mask step below.
        draw(*lp);
        // A composition mode acts only where the source paints: keep the shape in a mask of the
        // layer's full size, so everything outside it is cleared too.
        QImage mask(layer.image.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter mp(&mask);
            mp.setRenderHint(QPainter::Antialiasing);
            mp.setTransform(layer.transform);
            fill(mp, clip, Qt::black);
        }
        // The mask is already in layer pixels, so the transform must not be applied to it again.
        lp->resetTransform();
        lp->setCompositionMode(QPainter::CompositionMode_DestinationIn);
        lp->drawImage(0, 0, mask);
    }
    layer.drawOn(p);
}

// `draw` paints at full strength and the opacity is applied once to the finished layer.
void faded(QPainter& p, const QRectF& bounds, double opacity, const Draw& draw) {
    Layer layer(p, bounds);
    {
        auto lp = layer.painter(p);
        draw(*lp);
    }
    layer.drawOn(p, {}, opacity);
}

void masked(QPainter& p, const QRectF& frame, const QBrush& fill, const QImage& mask) {
    if (mask.isNull()) return;
    Layer layer(p, frame);
    {
        auto lp = layer.painter(p);
        lp->fillRect(frame, fill);
        lp->setCompositionMode(QPainter::CompositionMode_DestinationIn);
        lp->setRenderHint(QPainter::SmoothPixmapTransform);
        lp->drawImage(frame, mask);
    }
    layer.drawOn(p);
}

// `size.width()` must not be zero. A 400 x 300 picture at width 200 is drawn at factor 0.5 and
// returns 150.
double scaled(QPainter& p, QPointF at, QSizeF size, double width, const Draw& draw) {
    const double k = width / size.width();
    p.save();
    p.translate(at);
    p.scale(k, k);
    draw(p);
    p.restore();
    return size.height() * k;
}

QFont font(const QString& family, double pixels, QFont::Weight weight, double tracking, bool mono) {
    QFont f = Typo::font(family.isEmpty() && mono ? Typo::monoFamily() : family, pixels, weight);
    // Tracking becomes an absolute distance: 0.02 at 15 pixels adds 0.3 between letters.
    if (tracking != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, pixels * tracking);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont sys(double pixels, QFont::Weight weight) { return font({}, pixels, weight); }

QColor hex(const char* rgb, double opacity) {
    QColor c(QString::fromLatin1(rgb));
    c.setAlphaF(opacity);
    return c;
}

QColor faded(QColor c, double opacity) {
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

namespace {

// The layouts own the lines, so they must stay alive until the drawing is done.
struct Laid {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    QSizeF size;
    double firstBaseline = 0;
};

Laid layOut(const Text& t) {
    Laid out;
    QTextOption option;
    option.setWrapMode(std::isinf(t.width) ? QTextOption::NoWrap : QTextOption::WordWrap);
    option.setUseDesignMetrics(true);
    // Line widths must be finite, so unlimited text gets a very large one.
    const double lineWidth = std::isinf(t.width) ? 1e6 : t.width;
    double y = 0, widest = 0;
    bool first = true;
    for (const QString& para : t.text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(para, t.font);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // The gap goes before each line but the first of the whole text, across paragraph
            // breaks as well. Two lines of height 16 with spacing 3 sit at 0 and 19, and the block
            // is 35 high.
            if (!first) y += t.lineSpacing;
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, y));
            if (first) out.firstBaseline = line.ascent();
            first = false;
            y += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout->endLayout();
        out.paragraphs.push_back(std::move(layout));
    }
    out.size = QSizeF(std::isinf(t.width) ? widest : std::min(widest, t.width), y);
    return out;
}

}  // namespace

QSizeF Text::size() const { return layOut(*this).size; }

double Text::firstBaseline() const { return layOut(*this).firstBaseline; }

void Text::draw(QPainter& p, QPointF topLeft) const {
    const Laid laid = layOut(*this);
    p.save();
    p.setPen(color);
    for (const auto& layout : laid.paragraphs) {
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            double dx = 0;
            // Alignment is relative to the block's measured width, not to `width`: if the widest
            // line is 80, a line of 50 moves by 15 when centred and by 30 when right-aligned.
            if (align & Qt::AlignHCenter) dx = (laid.size.width() - line.naturalTextWidth()) / 2;
            else if (align & Qt::AlignRight) dx = laid.size.width() - line.naturalTextWidth();
            line.draw(&p, topLeft + QPointF(dx, 0));
        }
    }
    p.restore();
}

void symbol(QPainter& p, const QString& name, const QRectF& box, const QColor& color) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;  // GUI thread only
    auto& r = renderers[name];
    // The renderer is cached even when loading failed, so a missing symbol is not looked up again
    // until restart.
    if (!r) r = std::make_shared<QSvgRenderer>(Paths::dataDir() + QStringLiteral("/symbols/") + name + QStringLiteral(".svg"));
    if (!r->isValid()) return;
    QSizeF s = r->defaultSize();
    // Keeps the symbol's proportions: a 20 x 10 drawing in a 16 x 16 box becomes 16 x 8, centred.
    s.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(s.width() / 2, s.height() / 2), s);
    Layer layer(p, target);
    {
        auto lp = layer.painter(p);
        r->render(lp.get(), target);
        lp->setCompositionMode(QPainter::CompositionMode_SourceIn);
        // SourceIn keeps the drawing's alpha and replaces its colour. The extra point on each side
        // keeps antialiased fill edges, which would let the original colour through, off the
        // symbol.
        lp->fillRect(target.adjusted(-1, -1, 1, 1), color);
    }
    layer.drawOn(p);
}

}
