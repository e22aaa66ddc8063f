#pragma once
#include <QString>

// The screenshot folder: capture figures are saved here and history lines name their images in it.
// DUZIVO_SHOTS_DIR when set, else Pictures/截图 when it exists, else Pictures/ and the localised name.
// Settled once per process.
namespace ShotFolder {
QString path();
}
