#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// Files and folders only this user may read.
namespace PrivateFile {
// Creates a folder (and parents) with mode 0700; false when it cannot or is not ours.
bool ensureDir(const QString& path);

// What `open` does with a file already at the path.
enum class Open {
    createNew,  // fails: only a file made by this call will do (its mode is 0600 whatever the umask)
    truncate,   // starts it over
    append,     // every write goes to its end
};
// Opens the path for reading and writing, never through a link, created 0600 when missing; -1 when
// it cannot. The descriptor is the caller's to close.
int open(const QString& path, Open how);
// Writes every byte, through short writes and interruptions; false on the first failure.
bool writeAll(int fd, const QByteArray& bytes);
// Flushes the folder's entries, so that a new name in it survives a crash.
bool syncFolder(const QString& folder);

// The bytes of a small file of ours: nothing when it is missing, a link, not a regular file, owned by
// someone else or longer than `maxBytes`. A file others could read is narrowed to 0600 first.
std::optional<QByteArray> readOwn(const QString& path, qint64 maxBytes);
}
