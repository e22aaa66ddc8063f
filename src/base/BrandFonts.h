#pragma once
#include "base/Lang.h"

#include <QString>
#include <QStringList>

// The typefaces of the interface: Geist and Geist Mono shipped in <data>/fonts (found relative to the
// executable, never the working directory), and the desktop's Noto Sans CJK for Chinese, Japanese and
// Korean text.
namespace BrandFonts {
// Registers them for this process. Runs once; later calls return at once. Safe from any thread once
// the application object exists; does nothing before. Missing files leave the system font in place.
void registerAll();
// Starts registerAll() on a worker thread: the tray application's start does not wait for the CJK
// collection to be read. Whoever draws text with them before it ends waits in registerAll().
void registerSoon();
// Registers every file with the extension "ttf" directly in a folder; returns the families it added.
QStringList registerFolder(const QString& dir);
// The Noto Sans CJK family for a language's script: TC for zh-Hant, JP, KR, else SC.
QString cjkFamily(Lang lang);
}
