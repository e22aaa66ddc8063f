#pragma once
#include <QString>

// Font files installed on the desktop, found through fontconfig.
namespace SystemFonts {
// The file of the face that best matches a family and weight, or empty when the desktop has no
// face of that family (fontconfig would otherwise answer with any substitute).
QString fileFor(const QString& family, bool bold);
}
