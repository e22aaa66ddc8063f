#include "base/Symbol.h"

#include "base/Paths.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>

namespace {
QSvgRenderer& renderer(const QString& name) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    auto& r = cache[name];
    if (!r) r = std::make_shared<QSvgRenderer>(Paths::dataDir() + QStringLiteral("/symbols/") + name + QStringLiteral(".svg"));
    return *r;
}

// The symbol alone, tinted, at whole device pixels.
QImage tinted(QSvgRenderer& r, QSize pixels, const QColor& color) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    r.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    return image;
}
}

namespace Symbol {
void paint(QPainter& painter, const QString& name, const QRectF& box, const QColor& color) {
    QSvgRenderer& r = renderer(name);
    if (!r.isValid() || box.isEmpty()) return;
    QSizeF s = r.defaultSize();
    s.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(s.width() / 2, s.height() / 2), s);
    // Device pixels per logical pixel, whatever the target (a window, a render at ratio 2).
    const QTransform t = painter.deviceTransform();
    const qreal scale = std::max<qreal>(1.0, std::hypot(t.m11(), t.m12()));
    const QSize pixels(int(std::ceil(target.width() * scale)), int(std::ceil(target.height() * scale)));
    QImage image = tinted(r, pixels, color);
    image.setDevicePixelRatio(scale);
    painter.drawImage(target, image);
}

QPixmap pixmap(const QString& name, int side, const QColor& color, qreal dpr) {
    QSvgRenderer& r = renderer(name);
    if (!r.isValid() || side <= 0) return {};
    QPixmap out = QPixmap::fromImage(tinted(r, QSize(int(std::ceil(side * dpr)), int(std::ceil(side * dpr))), color));
    out.setDevicePixelRatio(dpr);
    return out;
}
}
