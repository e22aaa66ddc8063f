#include "base/BrandScissors.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>

namespace BrandScissors {
namespace {

QPainterPath pivot() {
    QPainterPath p;
    p.moveTo(33, 24);
    p.cubicTo(49, 29, 42, 43, 59, 50);
    p.cubicTo(45, 61, 47, 69, 33, 76);
    p.closeSubpath();
    return p;
}

QPainterPath blades() {
    QPainterPath p;
    p.moveTo(46, 47);
    p.cubicTo(57, 36, 77, 22, 87, 22);
    p.cubicTo(99, 19, 101, 33, 94, 39);
    p.lineTo(61, 56);
    p.cubicTo(75, 58, 90, 63, 94, 69);
    p.cubicTo(103, 76, 98, 85, 88, 84);
    p.cubicTo(73, 85, 52, 70, 46, 59);
    p.quadTo(40, 53, 46, 47);
    p.closeSubpath();
    return p;
}

}  // namespace

void draw(QPainter& painter, const QRectF& rect, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.topLeft());
    painter.scale(rect.width() / 100.0, rect.height() / 100.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(3, 3, 47, 47));
    painter.drawEllipse(QRectF(3, 50, 47, 47));
    painter.fillPath(pivot(), color);
    painter.fillPath(blades(), color);
    // Punch the finger holes through everything drawn so far.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawEllipse(QRectF(15, 15, 23, 23));
    painter.drawEllipse(QRectF(15, 62, 23, 23));
    painter.restore();
}

QImage image(qreal devicePixelRatio, const QColor& color) {
    static QMutex lock;
    static QHash<QString, QImage> made;
    const QString key = QString::number(devicePixelRatio) + color.name(QColor::HexArgb);
    QMutexLocker hold(&lock);
    if (auto it = made.constFind(key); it != made.constEnd()) return *it;
    const int side = qCeil(18 * devicePixelRatio);
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        draw(p, QRectF(0, 0, side, side), color);
    }
    img.setDevicePixelRatio(devicePixelRatio);
    img.setText(QStringLiteral("Description"), QStringLiteral("Vorn Tide"));
    made.insert(key, img);
    return img;
}
}
