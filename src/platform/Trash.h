#pragma once
#include <QString>

// Moves a file or folder to the user's trash (the freedesktop.org trash under <dataHome>/Trash), so
// it can still be restored from the file manager. False when it could not be moved; nothing is lost then.
namespace Trash {
bool move(const QString& path, const QString& dataHome);
}
