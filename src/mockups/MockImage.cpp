/*
 * Paints a picture tile in three layers: the canvas colour, the decoded picture cropped to the
 * tile's shape, and the border last, so that the picture cannot cover it.
 */
#include "mockups/MockImage.h"

#include "base/Palette.h"
#include "mockups/MockPaint.h"

#include <QHash>
#include <QImageReader>

QImage MockImage::load(const QString& path) {
    static QHash<QString, QImage> decoded;
    if (auto it = decoded.constFind(path); it != decoded.cend()) return *it;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A failed read is stored too, as a null image, so the same path is not tried again.
    decoded.insert(path, image);
    return image;
}

void MockImage::paint(QPainter& p, QPointF topLeft) const {
    const QRectF tile(topLeft, size);
    const QPainterPath shape = MockPaint::rounded(tile, radius);
    const QImage picture = url ? load(*url) : QImage();
    MockPaint::clipped(p, shape, [&](QPainter& q) {
        q.fillRect(tile, Palette::canvas());
        if (picture.isNull()) return;
        // Aspect fill: the shorter side fits, the longer one overflows and is cut by the clip.
        const QSizeF filled = QSizeF(picture.size()).scaled(size, Qt::KeepAspectRatioByExpanding);
        // A 400 x 300 picture in a 200 x 125 tile becomes 200 x 150; centring it cuts 12.5 off the
        // top and the bottom.
        const QRectF target(tile.center() - QPointF(filled.width() / 2, filled.height() / 2), filled);
        q.drawImage(target, picture);
    });
    MockPaint::strokeInside(p, tile, radius, Palette::line(), 1);
}
