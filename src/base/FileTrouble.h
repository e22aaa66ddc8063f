#pragma once
#include <QString>
#include <QStringList>

// Tells the user about a stored file or folder we could not use as it was: once per path and process,
// in the log and as a toast on the GUI thread. Any thread.
namespace FileTrouble {
void tell(const QString& path, const QString& text);
// A damaged file was renamed or copied to `copy` before anything replaced it.
void keptAside(const QString& path, const QString& copy);
// The messages told so far, oldest first.
QStringList told();
}
