#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// Thumbnails kept on disk, one small file per version of a screenshot, so that each screenshot is
// decoded at full size once: a 2560 x 1440 PNG takes 30 to 100 ms to decode, its thumbnail file about
// one. The files live in a 0700 folder and are 0600: they show what the screenshots show. Any thread.
namespace ShotThumbFiles {
// The file for `path` as it is now: named by its path, size and modification time, so that a changed
// screenshot never gets an old thumbnail. Empty when `folder` is empty or the screenshot is gone.
QString fileFor(const QString& folder, const QString& path);
// The thumbnail in `file`; none when it is missing, cut short or no image.
std::optional<QImage> read(const QString& file);
// Writes the thumbnail whole under a temporary name and then renames it; false when it could not.
bool write(const QString& file, const QImage& thumb);
// Removes the files of screenshots not in `paths`, and of older versions of those that are.
void prune(const QString& folder, const QStringList& paths);
}
