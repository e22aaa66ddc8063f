#pragma once
#include <QString>
#include <QStringList>

// Tells the user about a stored file or folder we could not use as it was: once per path (or cause)
// and process, in point.log and as a toast on the GUI thread. Any thread.
namespace FileTrouble {
void tell(const QString& path, const QString& text);
// A damaged file was renamed or copied to `copy` before anything replaced it.
void keptAside(const QString& path, const QString& copy);
// The same with the caller's own words, told every time: a file moved away does not come back.
void movedAside(const QString& text);
// A stored file could not be written (errno `error`); what was there before is still there. Each
// failure is logged; the user is told once per cause (a full disk, no permission, anything else)
// until a write works again.
void writeFailed(const QString& path, int error);
// A write worked: a cause told before is told again when it comes back.
void writeWorked();
// The messages told so far, oldest first.
QStringList told();
}
