#pragma once
#include "base/Lang.h"

#include <QString>

// The screenshot folder: capture figures are saved here and history lines name their images in it.
// Settled once per process.
namespace ShotFolder {
QString path();
// The rule behind path(): `over` (DUZIVO_SHOTS_DIR) when given; else the first folder under `pictures`
// that exists of 截图, its name in `interface`, its name in the other languages (a switch of the
// interface language must not leave the screenshots, and the images the history names, behind);
// else its name in `interface`, to be made.
QString resolve(const QString& pictures, const QString& over, Lang interface);
}
