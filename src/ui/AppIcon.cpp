#include "ui/AppIcon.h"

#include "base/BrandScissors.h"
#include "base/Palette.h"
#include "base/Paths.h"
#include "base/PngBytes.h"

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

namespace {
QImage readPng(const QString& name) {
    QImageReader reader(Paths::dataDir() + "/Brand/" + name, "png");
    // Even when told the format, a reader that may detect it loads every image plugin to ask it.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
}  // namespace

const QImage& AppIcon::artwork() {
    static const QImage image = readPng(QStringLiteral("VornIcon.png"));
    return image;
}

const QImage& AppIcon::smallArtwork() {
    static const QImage image = readPng(QStringLiteral("VornIcon-64.png"));
    return image;
}

void AppIcon::draw(QPainter& p, const QRectF& frame) {
    const QRectF square = fitted(QSizeF(side, side), frame);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn small (the tray, menus), the 64 px file serves: the full-size one takes tens of
    // milliseconds to decode, and scaled down that far it only blurs.
    const qreal pixels = p.transform().mapRect(square).width() * p.device()->devicePixelRatio();
    const QImage& art = pixels <= smallSide && !smallArtwork().isNull() ? smallArtwork() : artwork();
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
    return pngBytes(image(side, small)).value_or(QByteArray());
}
