#pragma once
#include <QByteArray>
#include <QImage>

#include <optional>

// An image as the bytes of a PNG file, or nothing when it cannot be encoded (a null image, or a
// writer that failed): callers hand these bytes on, so a half-written file must never pass as one.
std::optional<QByteArray> pngBytes(const QImage& image);
