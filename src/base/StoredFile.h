#pragma once
// Every file the app stores is written through here, so that a failed write (a full disk above all)
// never costs what was there: a file is replaced whole or not at all, a new file appears whole or not
// at all, a line file gains whole records only; a failure is told to the user (FileTrouble).
//
//   StoredFile::replace(path, bytes)                    private (0600), the folder must exist
//   StoredFile::replace(path, bytes, Mode::userFile)    a file the user saves, mode by the umask
#include "platform/PrivateFile.h"

#include <QByteArray>
#include <QString>

namespace StoredFile {
using Mode = PrivateFile::Mode;
// True when the file now holds exactly `bytes`; else it is as it was.
bool replace(const QString& path, const QByteArray& bytes, Mode mode = Mode::ownerOnly);
using Sync = PrivateFile::Sync;
enum class Made { ok, taken, failed };
// A new file at `path` holding `bytes`; `taken` (nothing told) when the name is in use.
Made create(const QString& path, const QByteArray& bytes, Mode mode = Mode::ownerOnly, Sync sync = Sync::now);
// For writers that call PrivateFile themselves: tells a failure (or that writes work again); true when
// the bytes are in place.
bool report(const QString& path, const PrivateFile::Replaced& outcome);
// Flushes a file made with Sync::later, and its folder, before something else names it; a failure is
// told. True when both are on the disk.
bool settle(const QString& path);
// Appends one record (a line feed added) to a private line file.
bool append(const QString& path, const QByteArray& record);
}
