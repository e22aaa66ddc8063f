/*
 * Encodes a picture, writes it and turns the outcome into an exit status, with empty bytes
 * standing for a failed encoding.
 */
#include "app/RenderOutput.h"

#include "platform/PrivateFile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <cstdio>

namespace RenderOutput {

QByteArray png(const QImage& image) {
    if (image.isNull()) return {};
    QImage out = image.convertToFormat(QImage::Format_RGBA8888);
    out.setDevicePixelRatio(1);
    // This labels the pixels as sRGB and leaves their values unchanged.
    out.setColorSpace(QColorSpace(QColorSpace::SRgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(out)) return {};
    return bytes;
}

bool write(const QString& path, const QByteArray& bytes) {
    return PrivateFile::replace(path, bytes, PrivateFile::Mode::userFile).inPlace();
}

int status(bool written, const QString& path) {
    if (written) return 0;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::fflush(stderr);
    return 1;
}

int finish(const QString& path, const QByteArray& bytes) {
    // Empty bytes skip the write, so a failed render leaves an earlier file at the path alone.
    return status(!bytes.isEmpty() && write(path, bytes), path);
}

}
