#pragma once
#include <QBrush>
#include <QImage>
#include <QList>
#include <QPainter>

// A one-stroke ink-brush ring drawn procedurally from 80 bristles into an alpha mask; the same
// geometry always gives the same mask. The fill is not part of the mask, so one mask serves any
// colouring.
namespace BrushEnso {
constexpr int side = 1648;  // mask pixels: twice the 824-point icon tile

struct Key {
    double cx, cy;   // centre as fractions of the side, from the top-left
    double radius;   // fraction of the side
    bool dryInk, bold;
    friend bool operator==(const Key&, const Key&) = default;
};

struct Segment {
    QPointF from, to;
    double width;
};
struct Bristle {
    int k;
    double opacity;
    bool fullLength;
    QList<Segment> segments;
};

// The noise behind every choice: frac(sin(x) * 43758.5453).
double noise(double x);
// The strokes of a mask, bristle by bristle.
QList<Bristle> bristles(const Key& key);
// The mask of `key` drawn anew, bypassing the cache; null when the bitmap cannot be made.
QImage render(const Key& key);
// The mask of `key`, drawn once per process and kept (GUI thread only); null when it cannot be made.
QImage mask(const Key& key);
int cachedMasks();
// `shading` through the ring's mask stretched over `frame`.
void paint(QPainter& p, const QRectF& frame, const QBrush& shading, const Key& key);
}
