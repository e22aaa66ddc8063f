#pragma once
#include "base/Lang.h"

#include <QString>

// A file size as the user reads it, in the interface language: powers of 1000, "Zero KB", "1 byte",
// "532 bytes", "2 KB", "3.4 MB" (in German "3,4 MB").
namespace ByteSize {
QString text(qint64 bytes, Lang lang = Lang::current());
}
