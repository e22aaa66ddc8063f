#pragma once
#include <QString>

// The marketing render modes: each draws off screen, writes its PNG files and returns the exit status
// (0 written; 1 and one stderr line per file that could not be made or written).
namespace BoardDemo {
// The board of one direction ("ink", "signal", anything else native) at scale 2.
int run(const QString& output, const QString& look);
// The HUD mock in the ink direction at scale 2.
int hero(const QString& output);
// The icon sheet at scale 2 into `output`, and the four 1024-pixel icons beside it.
int icons(const QString& output);
}
