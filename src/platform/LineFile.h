#pragma once
#include <QByteArray>
#include <QString>

// Appends whole records to a private line file. The file is opened once per record with O_APPEND
// (created 0600, never truncated, never a link); when an earlier writer died mid-line, a line break
// goes first so the new record starts on a line of its own; a record that cannot be written whole (a
// full disk) is taken off again, and errno tells why. Callers serialise their own appends.
namespace LineFile {
bool append(const QString& path, const QByteArray& record);
}
