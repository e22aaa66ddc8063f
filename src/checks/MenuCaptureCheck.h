#pragma once
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QTextStream>
#include <qcoro/qcorotask.h>

#include <optional>

class QScreen;

// `--menu-capture-check <out.png>`: a capture must freeze our own pop-up panel. Shows a 320 × 180
// panel at pop-up menu level (teal above orange), grabs the screen, lays the capture overlay over it
// with that grab as its frozen frame, grabs again without the overlay (the panel must still be there
// and below the overlay), closes the panel and grabs once more (the frozen frame must still show it
// upright), then writes the panel's area to `output`. Status 0 on success; 1 with no screen; 2, 3, 5
// when a grab fails; 4 when the panel was filtered or lies above the overlay; 6 when the frozen frame
// is gone or flipped; 7 when the file cannot be made or written.
namespace MenuCaptureCheck {
QCoro::Task<int> run(QString output);
QCoro::Task<int> run(QString output, QTextStream& out);

// A grab's colour at a point of the screen (points, y down), as red, green, blue in 0…1; nothing when
// the point falls outside the image.
std::optional<QList<double>> sample(const QImage& grab, const QRect& screen, QPointF point);
}
