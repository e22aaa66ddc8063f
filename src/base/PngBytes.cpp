#include "base/PngBytes.h"

#include <QBuffer>

std::optional<QByteArray> pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}
