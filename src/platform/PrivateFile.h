#pragma once
#include <QByteArray>
#include <QString>

#include <chrono>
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
// Flushes a file written without syncing (never through a link), then its folder: afterwards the file
// and its name survive a power loss. False, with errno, when either flush failed.
bool settle(const QString& path);

// Who may read a replaced file: its owner alone, or, like any file the user saves, what the umask
// allows (an existing file keeps its mode).
enum class Mode { ownerOnly, userFile };
// How a replacement went: the step that failed and its error number (errno).
struct Replaced {
    enum class Step { done, create, write, rename, folderSync } step = Step::done;
    int error = 0;
    bool ok() const { return step == Step::done; }
    // The new bytes are in place (the folder may not have been flushed).
    bool inPlace() const { return step == Step::done || step == Step::folderSync; }
};
// Replaces the file at `path` with exactly `bytes`, or leaves it as it was. The bytes go to a new
// hidden file in the same folder (created exclusively, never through a link), are written, flushed and
// closed with every error checked, and only then renamed over the file; the folder is flushed last.
// The temporary file is gone afterwards whatever happened. The folder must exist.
Replaced replace(const QString& path, const QByteArray& bytes, Mode mode = Mode::ownerOnly);
// Whether the bytes are flushed to the disk before they take the name. A new file may leave that to
// the system: it has nothing older to protect, only a power loss could cost it.
enum class Sync { now, later };
// Like replace, for a name that must be new: a file already there stays and the rename step fails
// with EEXIST.
Replaced create(const QString& path, const QByteArray& bytes, Mode mode = Mode::ownerOnly, Sync sync = Sync::now);
// A fresh name for the hidden temporary file replace and create write first.
QString temporaryName();
// Removes what a writer killed halfway left in `folder`: files named as replace and create name their
// temporary files, regular files of this user (a link is never followed, nor removed) last changed more
// than `age` ago. Nothing else is touched, nothing below the folder, and nothing in a folder that is a
// link or another user's. Returns how many went.
int removeLeftovers(const QString& folder, std::chrono::seconds age);
// Renames without ever replacing an existing entry; 0, or the error number (EEXIST when taken).
int renameNew(const QString& from, const QString& to);

// The bytes of a small file of ours: nothing when it is missing, a link, not a regular file, owned by
// someone else or longer than `maxBytes`. A file others could read is narrowed to 0600 first.
std::optional<QByteArray> readOwn(const QString& path, qint64 maxBytes);
}
