#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// How render and check modes finish: a mode never reports success without its file.
namespace RenderOutput {
// The picture as an 8-bit RGBA sRGB PNG, at one pixel per pixel whatever its DPR; empty when it
// cannot be encoded (or the image is null).
QByteArray png(const QImage& image);
// Writes the whole file or nothing (temporary file and rename); false when it cannot.
bool write(const QString& path, const QByteArray& bytes);
// 0 when the file was written; otherwise one line on stderr naming the file, and 1.
int status(bool written, const QString& path);
// Both in one: the status of writing `bytes` (empty bytes: the render failed) to `path`.
int finish(const QString& path, const QByteArray& bytes);
}
