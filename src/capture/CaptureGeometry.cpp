/*
 * Gathers the geometry of one capture into a JSON object and has its unmarked crop saved through a
 * callback, for which the shorter overload supplies the history's own.
 */
#include "capture/CaptureGeometry.h"

#include "capture/PointImage.h"
#include "history/PointHistory.h"

#include <QJsonArray>

namespace CaptureGeometry {

QJsonObject spot(const QImage& full, QSizeF points, std::optional<quint32> display, const QList<Mark>& marks,
                 const SaveRaw& saveRaw) {
    // Image pixels per point: 3840 pixels over 1920 points give 2. A width of zero gives 0 instead
    // of a division by zero.
    const double f = points.width() > 0 ? full.width() / points.width() : 0;
    const QRectF crop = PointImage::cropRect(points, marks);
    // A mark numbered 2 at 10, 20 and sized 30 by 40 becomes [2, 10, 20, 30, 40].
    QJsonArray pts;
    for (const Mark& m : marks)
        pts.append(QJsonArray{double(m.number), m.rect.x(), m.rect.y(), m.rect.width(), m.rect.height()});

    QJsonObject record{
        {"screen_pt", QJsonArray{points.width(), points.height()}},
        {"crop", QJsonArray{crop.x(), crop.y(), crop.width(), crop.height()}},
        {"scale", PointImage::scaleFor(crop, f, 2000)},
        {"pts", pts},
    };
    if (display) record.insert("display", qint64(*display));

    PointImage::Options clean;
    clean.drawMarks = false;
    // Without a PNG, a callback or a returned path the record simply lacks "raw_image"; the other
    // keys stay.
    if (const auto png = PointImage::make(full, points, marks, clean); png && saveRaw)
        if (const auto path = saveRaw(*png)) record.insert("raw_image", *path);
    return record;
}

QJsonObject spot(const QImage& full, QSizeF points, std::optional<quint32> display, const QList<Mark>& marks) {
    return spot(full, points, display, marks, &PointHistory::saveRaw);
}
}
