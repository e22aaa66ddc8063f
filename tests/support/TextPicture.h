#pragma once
#include <QFont>
#include <QImage>
#include <QPainter>

// Black text centred on white, in the default font: something for the recognition engines to read.
inline QImage textPicture(const QString& text, QSize size, int pixelSize) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font;
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}
