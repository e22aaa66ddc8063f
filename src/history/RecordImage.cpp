/*
 * Reads capture images for the record views and hands them out as file bytes, PNG data or decoded
 * pictures. Reads pass through insideOf(), which looks the file name up in the screenshot folder
 * again and accepts the path only if it comes back unchanged. decode() turns the bytes into
 * pixels, bounded in size for thumbnails. thumbLater() does this on a pool of its own, with the
 * folder taken from RecordPorts beforehand.
 */
#include "history/RecordImage.h"

#include "base/InsideFolder.h"
#include "base/PngBytes.h"
#include "history/RecordPorts.h"
#include "platform/WorkerPool.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>
#include <QtConcurrent>

namespace RecordImage {
namespace {

constexpr qint64 largestFile = 64 * 1024 * 1024;
const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

QThreadPool& pool() {
    static QThreadPool* p = [] {
        auto* made = new QThreadPool;
        made->setObjectName(QStringLiteral("record-thumbs"));
        // Two threads bound how many thumbnails are read and decoded at once when many are
        // requested together.
        made->setMaxThreadCount(2);
        made->setThreadPriority(QThread::LowPriority);
        return WorkerPool::track(made);
    }();
    return *p;
}

// A pixels value of 0 asks for full size. The scaled size must be set before read(); a 3000 x 2000
// image with a limit of 300 comes out as 300 x 200.
QImage decode(const QByteArray& data, int pixels) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (pixels > 0 && size.isValid() && qMax(size.width(), size.height()) > pixels)
        reader.setScaledSize(size.scaled(pixels, pixels, Qt::KeepAspectRatio));
    QImage image = reader.read();
    // A reader that cannot scale while decoding leaves it to us.
    if (pixels > 0 && !image.isNull() && qMax(image.width(), image.height()) > pixels)
        image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<QString> insideOf(const QString& shots, const QString& path) {
    // Only the last part of the path is looked up, so a file of the same name in another folder
    // resolves to a different path and fails the comparison.
    const auto resolved = InsideFolder(shots).file(QFileInfo(path).fileName());
    if (!resolved || *resolved != path) return std::nullopt;
    return resolved;
}

std::optional<QByteArray> bytesIn(const QString& shots, const QString& path) {
    if (!insideOf(shots, path)) return std::nullopt;
    return InsideFolder(shots).read(path, largestFile);
}

}  // namespace

std::optional<QString> inside(const QString& path) { return insideOf(RecordPorts::shared().shots, path); }

std::optional<QByteArray> bytes(const QString& path) { return bytesIn(RecordPorts::shared().shots, path); }

std::optional<QByteArray> png(const QString& path) {
    const auto data = bytes(path);
    if (!data) return std::nullopt;
    // Decoded even when the file is already PNG, because a matching signature does not prove that
    // the rest can be read.
    const QImage image = decode(*data, 0);
    if (image.isNull()) return std::nullopt;
    if (data->startsWith(pngSignature)) return data;
    return pngBytes(image);
}

QImage thumb(const QString& path, int pixels) {
    const auto data = bytes(path);
    return data ? decode(*data, pixels) : QImage();
}

QFuture<QImage> thumbLater(const QString& path, int pixels) {
    const QString shots = RecordPorts::shared().shots;
    return QtConcurrent::run(&pool(), [shots, path, pixels] {
        const auto data = bytesIn(shots, path);
        return data ? decode(*data, pixels) : QImage();
    });
}
}
