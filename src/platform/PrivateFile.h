#pragma once
#include <QString>

// Files and folders only this user may read.
namespace PrivateFile {
// Creates a folder (and parents) with mode 0700; false when it cannot or is not ours.
bool ensureDir(const QString& path);
}
