#include "ui/AppIcon.h"

#include "base/Palette.h"
#include "base/Paths.h"
#include "base/BrandScissors.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {
QRectF fitted(QSizeF content, const QRectF& frame) {
    const QSizeF size = content.scaled(frame.size(), Qt::KeepAspectRatio);
    return QRectF(frame.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

}  // namespace

AppIcon::AppIcon(bool small, QWidget* parent) : QWidget(parent), small_(small) {
    setAttribute(Qt::WA_TranslucentBackground);
}

const QImage& AppIcon::artwork() {
    // Read as what it is: guessing the format would load every image plugin first.
    static const QImage image = QImageReader(Paths::dataDir() + "/Brand/VornIcon.png", "png").read();
    return image;
}

void AppIcon::draw(QPainter& p, const QRectF& frame) {
    const QRectF square = fitted(QSizeF(side, side), frame);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QImage& art = artwork();
    if (art.isNull())
        BrandScissors::draw(p, square, Palette::accent());
    else
        p.drawImage(fitted(art.size(), square), art);
    p.restore();
}

void AppIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    draw(p, rect());
}

QImage AppIcon::image(int size, bool small) {
    AppIcon view(small);
    view.resize(size, size);
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(1);
    out.fill(Qt::transparent);
    view.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
}

QByteArray AppIcon::png(bool small) {
    const QImage picture = image(side, small);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")) return {};
    return bytes;
}
