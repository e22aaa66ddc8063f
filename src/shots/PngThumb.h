#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// The thumbnail of a screenshot PNG in one pass: the image data inflated at once and each row
// unfiltered and averaged into the thumbnail as it comes, with no full-size image made or scaled.
// About three times as fast as a general decode for the 8-bit RGB and RGBA that screenshot tools
// write. Any thread.
namespace PngThumb {
// A thumbnail of at most `pixels` on its longer side, the averages of the pixels each of its own
// covers. None for what it does not read (another kind of PNG, one small enough to need no
// shrinking, one interlaced or with an orientation or a see-through colour): the general decoder
// reads those. None as well for a damaged file.
std::optional<QImage> read(const QByteArray& file, int pixels);
// The same for the file at `path`, read straight into memory of its own.
std::optional<QImage> readFile(const QString& path, int pixels);
}
