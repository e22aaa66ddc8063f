#include "agent/ImageDiff.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>

namespace {
std::optional<QByteArray> pixels(const QImage& image, QSize size) {
    QImage canvas(size, QImage::Format_RGBA8888_Premultiplied);
    if (canvas.isNull()) return std::nullopt;
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(), size), image);
    painter.end();
    QByteArray bytes(qsizetype(size.width()) * size.height() * 4, Qt::Uninitialized);
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(bytes.data() + qsizetype(y) * size.width() * 4, canvas.constScanLine(y), size_t(size.width()) * 4);
    return bytes;
}
}  // namespace

std::optional<ImageDiff> ImageDiff::from(const QByteArray& before, const QByteArray& after) {
    const QImage b = QImage::fromData(before), a = QImage::fromData(after);
    if (b.isNull() || a.isNull()) return std::nullopt;
    ImageDiff diff;
    diff.size_ = b.size();
    auto bp = pixels(b, diff.size_), ap = pixels(a, diff.size_);
    if (!bp || !ap) return std::nullopt;
    diff.before_ = std::move(*bp);
    diff.after_ = std::move(*ap);
    return diff;
}

double ImageDiff::changed(std::optional<QRectF> region) const {
    const QRectF all(0, 0, size_.width(), size_.height());
    const QRectF r = region ? region->normalized().intersected(all) : all;
    if (r.isEmpty()) return 0;
    const int x0 = int(std::floor(r.left())), y0 = int(std::floor(r.top()));
    const int x1 = int(std::ceil(r.right())), y1 = int(std::ceil(r.bottom()));
    if (x1 <= x0 || y1 <= y0) return 0;
    const uchar* b = reinterpret_cast<const uchar*>(before_.constData());
    const uchar* a = reinterpret_cast<const uchar*>(after_.constData());
    qint64 count = 0;
    for (int y = y0; y < y1; ++y) {
        const qsizetype row = qsizetype(y) * size_.width() * 4;
        for (int x = x0; x < x1; ++x) {
            const qsizetype i = row + qsizetype(x) * 4;
            const int d = std::max({std::abs(b[i] - a[i]), std::abs(b[i + 1] - a[i + 1]), std::abs(b[i + 2] - a[i + 2])});
            if (d > threshold) ++count;
        }
    }
    return double(count) / (double(x1 - x0) * double(y1 - y0));
}
