#pragma once
#include <QDateTime>
#include <QString>

#include <optional>

// A file we cannot read is never silently replaced: before anything writes in its place it is renamed
// (or copied) to "<path>.bad-<yyyyMMdd-HHmmss>" in its own folder ("… 2", "… 3" when that name is
// taken). An earlier copy is never overwritten.
namespace SetAside {
// The new path, or nothing when the rename failed (the file is then left where it is).
std::optional<QString> move(const QString& path, const QDateTime& at = QDateTime::currentDateTime());
// Like move, but the file stays where it is and the copy is a new private file.
std::optional<QString> copy(const QString& path, const QDateTime& at = QDateTime::currentDateTime());
}
