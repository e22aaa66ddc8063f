/*
 * Paints one app-icon candidate in a 1024 x 1024 space. IconArt::paint lays down the tile's
 * shadow, then the ground and the artwork clipped to the rounded tile, then a light rim on top.
 * The kind picks the ground's gradient and the artwork, which is a brush ring alone or with a
 * glowing dot or a red seal. All positions derive from the tile rectangle, so the parts stay
 * together if the tile moves.
 */
#include "mockups/IconArt.h"

#include "mockups/BrushEnso.h"
#include "mockups/MockPaint.h"
#include "platform/SystemFonts.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QRadialGradient>

using MockPaint::hex;

namespace {


// The icons' fixed colours.
namespace Geo {
const QColor qingTop = hex("#2B323C"), qingBottom = hex("#101317");
const QColor orangeLight = hex("#FFA463"), orange = hex("#FF6A1F"), orangeDeep = hex("#D9480A");
const QColor ink = hex("#13161A");
const QColor paperTop = hex("#F7F2E8"), paperBottom = hex("#E6DDCB"), paperInk = hex("#1A1E24");
const QColor seal = hex("#E5481A");
}  // namespace Geo

constexpr double tileSide = 824, corner = 185;
// The margin is (1024 - 824) / 2 = 100, so the tile runs from 100 to 924 both ways.
const QRectF tile((1024 - tileSide) / 2, (1024 - tileSide) / 2, tileSide, tileSide);

QLinearGradient vertical(const QRectF& r, std::initializer_list<QColor> stops) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    const int n = int(stops.size());
    int i = 0;
    // Spreads the colours evenly from top to bottom: three stops land at 0, 0.5 and 1. A single
    // colour sits at 0, which avoids dividing by zero.
    for (const QColor& c : stops) g.setColorAt(n == 1 ? 0 : double(i++) / (n - 1), c);
    return g;
}

QBrush ground(IconConcept c) {
    switch (c) {
    case IconConcept::paper: return vertical(tile, {Geo::paperTop, Geo::paperBottom});
    case IconConcept::orange: return vertical(tile, {Geo::orangeLight, Geo::orange, Geo::orangeDeep});
    // Both slate kinds, qing and dot, come here.
    default: return vertical(tile, {Geo::qingTop, Geo::qingBottom});
    }
}

// The orange ink of the slate tiles: light at the upper left, deep at the lower right.
QBrush orangeInk() {
    // Runs from about (265, 224) to (759, 842), so the gradient is tied to the tile and not to the
    // ring painted with it.
    QLinearGradient g(tile.left() + 0.2 * tileSide, tile.top() + 0.15 * tileSide, tile.left() + 0.8 * tileSide,
                      tile.top() + 0.9 * tileSide);
    g.setColorAt(0, Geo::orangeLight);
    g.setColorAt(0.5, Geo::orange);
    g.setColorAt(1, Geo::orangeDeep);
    return g;
}

const BrushEnso::Key centred{0.5, 0.5, 0.28, false, false};
const BrushEnso::Key offCentre{0.46, 0.45, 0.255, true, false};

void inkRing(QPainter& p, const QBrush& shading) {
    MockPaint::shadowed(p, tile, {hex("#000000", 0.35), 14, {0, 10}},
                        [&](QPainter& q) { BrushEnso::paint(q, tile, shading, centred); });
}

void glowDot(QPainter& p) {
    // A 112-wide circle centred at (518, 508), slightly right of and above the tile's centre at
    // (512, 512).
    const QRectF dot(QPointF(tile.center().x() + 6 - 56, tile.center().y() - 4 - 56), QSizeF(112, 112));
    const QPointF focus(dot.left() + 0.38 * 112, dot.top() + 0.32 * 112);
    // The bright spot sits up and to the left of the dot's centre. The last colour is reached 70
    // units from it, and beyond that the plain orange simply continues.
    QRadialGradient g(focus, 70, focus, 2);
    g.setColorAt(0, hex("#FFD2A8"));
    g.setColorAt(0.5, Geo::orangeLight);
    g.setColorAt(1, Geo::orange);
    QColor wide = Geo::orange, near = Geo::orange;
    wide.setAlphaF(0.35);
    near.setAlphaF(0.7);
    // Two nested glows: a faint one blurred by 80 around a stronger one blurred by 34.
    MockPaint::shadowed(p, dot, {wide, 80, {}}, [&](QPainter& outer) {
        MockPaint::shadowed(outer, dot, {near, 34, {}}, [&](QPainter& q) {
            q.save();
            q.setPen(Qt::NoPen);
            q.setBrush(g);
            q.drawEllipse(dot);
            q.restore();
        });
    });
}

QString sealFamily() {
    // The font is registered once, on the first call. When no file is found the family name is
    // still returned, and Qt picks a substitute if it has no such family.
    static const QString family = [] {
        const QString file = SystemFonts::fileFor(QStringLiteral("Noto Serif CJK SC"), true);
        if (!file.isEmpty()) QFontDatabase::addApplicationFont(file);
        return QStringLiteral("Noto Serif CJK SC");
    }();
    return family;
}

void seal(QPainter& p) {
    const QPointF centre(tile.left() + 630.36, tile.top() + 638.6);
    const QRectF frame(centre - QPointF(64, 64), QSizeF(128, 128));
    // The 8 extra units leave room for the tilt: turned by 3 degrees, a 128 square reaches about
    // 67.3 from its centre instead of 64.
    MockPaint::shadowed(p, frame.adjusted(-8, -8, 8, 8), {hex("#7A2A00", 0.18), 2, {0, 1}}, [&](QPainter& q) {
        q.save();
        // Moving the origin to the seal's centre first makes the rotation turn it in place.
        q.translate(centre);
        q.rotate(-3);
        const QRectF local(-64, -64, 128, 128);
        MockPaint::fill(q, MockPaint::rounded(local, 14), Geo::seal);
        QFont f(sealFamily());
        f.setPixelSize(92);
        f.setWeight(QFont::Bold);
        q.setFont(f);
        q.setPen(Geo::paperTop);
        q.drawText(local.translated(0, 2), Qt::AlignCenter, QStringLiteral("潮"));
        q.restore();
    });
}

void art(QPainter& p, IconConcept c) {
    switch (c) {
    case IconConcept::qing: inkRing(p, orangeInk()); break;
    case IconConcept::dot:
        inkRing(p, orangeInk());
        glowDot(p);
        break;
    case IconConcept::paper:
        MockPaint::shadowed(p, tile, {hex("#000000", 0.08), 4, {0, 2}},
                            [&](QPainter& q) { BrushEnso::paint(q, tile, Geo::paperInk, offCentre); });
        seal(p);
        break;
    case IconConcept::orange: inkRing(p, Geo::ink); break;
    }
}

}  // namespace

void IconArt::paint(QPainter& p) const {
    const QPainterPath shape = MockPaint::rounded(tile, corner);
    // Cast before the clip is set, since the shadow has to fall outside the tile.
    MockPaint::castShadow(p, tile, {hex("#000000", 0.35), 22, {0, 14}}, [&](QPainter& q) { MockPaint::fill(q, shape, Qt::black); });
    MockPaint::clipped(p, shape, [&](QPainter& q) {
        q.fillRect(tile, ground(kind));
        art(q, kind);
    });
    // Drawn last, over the artwork, and fading downwards; the paper tile needs a stronger white to
    // show at all on its light ground.
    const QLinearGradient rim = vertical(tile, {hex("#FFFFFF", kind == IconConcept::paper ? 0.6 : 0.28), hex("#FFFFFF", 0.04)});
    MockPaint::strokeInside(p, tile, corner, rim, 5);
}
