/*
 * Computes a brush ring as 80 separate bristles and flattens them into one alpha mask. mask()
 * looks in a process-wide cache and calls render() on a miss; render() gets the strokes from
 * bristles(), draws each bristle on a scratch layer and composites it into the result. All
 * variation comes from noise(), a pure function of the bristle's index and position, so no random
 * state is involved. paint() only lays a brush through the finished mask.
 */
#include "mockups/BrushEnso.h"

#include "mockups/MockPaint.h"

#include <QHash>

#include <cmath>
#include <numbers>

namespace BrushEnso {
namespace {

struct Style {
    double band, startBase, startSpread, fullLimit, breakStrength, taper, opacityBase, opacitySpread;
};

Style style(const Key& key) {
    // bold chooses the geometry, dryInk only the opacity range. In both ranges base plus spread is
    // 1, and noise stays below 1, so no bristle's opacity exceeds 1.
    Style s = key.bold ? Style{280.16, 0.62, 0.3, 0.6, 0.35, 0.5, 0, 0} : Style{214.24, 0.4, 0.45, 0.32, 0.7, 0.74, 0, 0};
    s.opacityBase = key.dryInk ? 0.72 : 0.9;
    s.opacitySpread = key.dryInk ? 0.28 : 0.1;
    return s;
}

// The arithmetic below keeps the order of operations on purpose: the masks must come out the same
// everywhere, to the last bit of every double.
Bristle bristle(int index, const Key& key, const Style& st) {
    const double k = index;
    auto n = [&](double c) { return noise(((k * c) * 12.9898) + 78.233); };
    const double X = key.cx * side, Y = key.cy * side, R = key.radius * side;

    // Spreads the bristles across the band, from -1 for index 0 to 1 for index 79; the next line
    // shifts each by at most 0.0125.
    double u = (k + k) / 79 - 1;
    u = u + (n(3.7) - 0.5) * 0.025;
    // s is the point of the stroke, from 0 to 1, after which the bristle starts to break up.
    // Bristles near the edge break up to 0.2 earlier than those in the middle.
    const double s = (st.startBase + st.startSpread * n(1.9)) + u * (u * -0.2);
    const bool full = std::abs(u) < st.fullLimit && n(5.3) > 0.25;
    // A bristle that is not full ends after 35 to 95 percent of what remains past s: with s = 0.6
    // that is between 0.74 and 0.98.
    const double e = full ? 1 : s + (n(8.1) * 0.6 + 0.35) * (1 - s);
    // Outer bristles touch down up to 0.022 later than the middle ones, which rounds the head of
    // the stroke.
    const double t0 = n(2.3) * 0.003 + (1 - std::sqrt(1 - u * u)) * 0.022;
    const double phase = n(4.4) * 3;
    const double freq = n(7.7) * 34 + 26;
    const double a = n(6.6) * st.opacitySpread + st.opacityBase;
    // The lower bound keeps the division by g in the loop away from zero.
    const double g = (e - s <= 0.01) ? 0.01 : e - s;

    Bristle b{index, a, full, {}};
    bool down = false;
    QPointF last;
    for (int j = 0; j <= 420; ++j) {
        const double t = double(j) / 420;
        bool visible = t0 <= t && t <= e;
        if (visible && t > s) {
            // Cuts the rest of the path into numbered cells, all samples of a cell sharing one
            // noise value, so the bristle breaks into dashes instead of flickering at each sample.
            // The threshold climbs towards breakStrength: halfway from s to e at strength 0.7 it
            // is about 0.27, so roughly a quarter of the cells are blank.
            const double w = std::trunc(phase + freq * t);
            visible = st.breakStrength * std::pow((t - s) / g, 1.4) < noise(((k * 131) + w * 17) * 12.9898 + 78.233);
        }
        if (!visible) {
            // Lifts the brush. The next visible sample only sets a new starting point, so no
            // segment bridges the gap.
            down = false;
            continue;
        }
        // Starts at about 140 degrees, the lower left since y points down, and sweeps about 331
        // degrees clockwise, leaving the ring open.
        const double theta = t * 5.7805304826052195 + 2.4504422698000385;
        const double q = std::sin((t + t) * std::numbers::pi + 0.7);
        // m and the cubic in W widen the stroke smoothly from half to full width over the first 6
        // percent; z narrows it after 28 percent, down to 1 - taper at the end.
        const double m = std::clamp(t / 0.06, 0.0, 1.0);
        const double z = t < 0.28 ? 1 : 1 - st.taper * std::pow((t - 0.28) / 0.72, 1.25);
        const double r = R * ((t * 0.055 + 1) + q * 0.018);
        const double W = st.band * ((std::sin(t * 19 + 1.3) * 0.035 + 1) * ((m * m * (3 - (m + m)) * 0.5 + 0.5) * z));
        // The integer division is intended: the sideways offset changes once in 9 samples, not at
        // each one.
        const double v = double(j / 9);
        const double d = (noise(((k * 9) + v) * 12.9898 + 78.233) - 0.5) * 0.03 * W + u * W * 0.5;
        const double c = std::cos(theta), sn = std::sin(theta);
        const QPointF pt((X + c * r) + c * d, (Y + sn * r) + sn * d);
        // Each bristle is 2.3 times its eightieth of the band, so neighbours overlap. A band of
        // 214.24 gives about 6.2 pixels.
        if (down) b.segments.append({last, pt, W / 80 * 2.3});
        last = pt;
        down = true;
    }
    return b;
}

size_t hashKey(const Key& k) {
    // The hash only selects a bucket; mask() still compares whole keys, so two keys with equal
    // hashes keep separate images.
    return qHashMulti(0, k.cx, k.cy, k.radius, k.dryInk, k.bold);
}

// Source-over of one opaque bristle layer at `opacity`, over the rows and columns it touched.
void composite(QImage& dst, const QImage& layer, double opacity, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* src = layer.constScanLine(y);
        uchar* out = dst.scanLine(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!src[x]) continue;
            // Two fully covered layers at opacity 0.72 take an empty pixel to 184 and then to 235.
            const double sa = src[x] / 255.0 * opacity;
            const double da = out[x] / 255.0;
            out[x] = uchar(std::lround((sa + da * (1 - sa)) * 255));
        }
    }
}

}  // namespace

QImage render(const Key& key) {
    QImage out(side, side, QImage::Format_Alpha8);
    QImage layer(side, side, QImage::Format_Alpha8);
    if (out.isNull() || layer.isNull()) return {};
    out.fill(0);
    for (const Bristle& b : bristles(key)) {
        if (b.segments.isEmpty()) continue;
        // Each bristle starts on an empty layer and is drawn opaque, with its opacity applied once
        // afterwards. Drawing translucent segments directly would darken the joints where their
        // round caps overlap.
        layer.fill(0);
        QRectF touched;
        {
            // The inner block ends this painter before composite() reads the layer's pixels.
            QPainter p(&layer);
            p.setRenderHint(QPainter::Antialiasing);
            for (const Segment& s : b.segments) {
                QPen pen(Qt::black, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                p.setPen(pen);
                p.drawLine(s.from, s.to);
                // Grows by the full pen width, twice what the stroke reaches, so antialiased edges
                // fall inside the composited area.
                touched |= QRectF(s.from, s.to).normalized().adjusted(-s.width, -s.width, s.width, s.width);
            }
        }
        composite(out, layer, b.opacity, touched.toAlignedRect().intersected(out.rect()));
    }
    return out;
}

double noise(double x) {
    const double y = std::sin(x) * 43758.5453;
    return y - std::floor(y);
}

QList<Bristle> bristles(const Key& key) {
    const Style st = style(key);
    QList<Bristle> out;
    for (int k = 0; k < 80; ++k) out.append(bristle(k, key, st));
    return out;
}

namespace {
QHash<size_t, QList<QPair<Key, QImage>>>& cache() {
    // Entries stay until the process exits, and each mask takes 1648 x 1648 bytes, about 2.7 MB,
    // so a stream of varying keys would make memory grow steadily.
    static QHash<size_t, QList<QPair<Key, QImage>>> c;  // GUI thread only
    return c;
}
}  // namespace

QImage mask(const Key& key) {
    // This creates the bucket even if rendering then fails. cachedMasks() counts images, not
    // buckets, so an empty one adds nothing.
    auto& bucket = cache()[hashKey(key)];
    for (const auto& [k, img] : bucket)
        if (k == key) return img;
    QImage img = render(key);
    if (!img.isNull()) bucket.append({key, img});  // a failure is not kept: the next call tries again
    return img;
}

int cachedMasks() {
    int n = 0;
    for (const auto& bucket : cache()) n += bucket.size();
    return n;
}

void paint(QPainter& p, const QRectF& frame, const QBrush& shading, const Key& key) {
    MockPaint::masked(p, frame, shading, mask(key));
}

}
