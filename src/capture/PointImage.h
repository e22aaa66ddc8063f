#pragma once
#include "capture/Mark.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <optional>

// The figure of a capture: the part of the frozen screen around the marks, scaled to a bounded
// size, with the marks and the figure label drawn on it.
namespace PointImage {

// Where a crop lands in the output image.
struct Layout {
    QRectF crop;   // screen points
    double scale;  // output pixels per screen point
    // The mark's rectangle in output pixels [x, y, width, height], rounded half away from zero.
    std::array<int, 4> box(const Mark& mark) const;
};

// The marks' union grown by 120 points, at least 720 x 440, centred on the marks, clamped to the
// screen, with whole-point edges. The whole screen when there are no marks.
QRectF cropRect(QSizeF points, const QList<Mark>& marks);

// Output pixels per point for a crop: the screen's own density, lowered so the longer side fits maxEdge.
double scaleFor(QRectF crop, double pixelsPerPoint, double maxEdge);

struct Options {
    std::optional<qint64> figure;  // label number; none draws no label
    double maxEdge = 2000;
    bool jpeg = false;             // JPEG at quality 80, else PNG with alpha
    bool drawMarks = true;
    QString language;              // label language; empty means the interface language
};

// The cropped, scaled and marked picture, not yet encoded; a null image when the output would be
// empty or the cut-out fails.
QImage render(const QImage& screen, QSizeF points, const QList<Mark>& marks, const Options& options);
// The encoded figure, or none when rendering or encoding fails.
std::optional<QByteArray> make(const QImage& screen, QSizeF points, const QList<Mark>& marks,
                               const Options& options = {});
}
