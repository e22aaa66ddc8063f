/*
 * Holds a drawing closure and runs it whenever Qt paints the widget. An image is made by rendering
 * the widget into a transparent canvas, so a picture with child widgets comes out whole, and the
 * PNG is encoded from that image.
 */
#include "mockups/MockWidget.h"

#include "app/RenderOutput.h"

#include <QColorSpace>
#include <QPainter>

#include <cmath>

MockWidget::MockWidget(QSizeF size, MockPaint::Draw draw) : size_(size), draw_(std::move(draw)) {
    setAttribute(Qt::WA_DontShowOnScreen);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void MockWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    draw_(p);
}

QImage MockWidget::image(double scale) {
    // Uses the exact size, not the widget's rounded-up one: 100.5 points at scale 2 give 201
    // pixels.
    const QSize pixels(int(std::lround(size_.width() * scale)), int(std::lround(size_.height() * scale)));
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) return {};
    // Must precede render, which then maps points to pixels.
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    // Leaving out the window background flag keeps unpainted areas transparent.
    render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
    QImage out = canvas.convertToFormat(QImage::Format_RGBA8888);
    out.setDevicePixelRatio(1);
    out.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return out;
}

QByteArray MockWidget::png(double scale) { return RenderOutput::png(image(scale)); }
