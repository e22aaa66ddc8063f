#pragma once
#include <QString>

// Live captures: a real window of the application shown on the X screen behind the others and read
// back from the server, at twice its size in points (the rows run with QT_SCALE_FACTOR=2).
namespace PanelShot {
// "--main-shot OUT PAGE": the main window over 24 demo captures, scrolled, captured into OUT.
// Prints "截好 WxH" and gives 0; "找不到窗口" or "截不到: …" and 1 when no picture was written.
int main(const QString& output, const QString& page);
// "--panel-shot OUT [light]": the tray panel over the screenshot folder, shaped, behind the others, dark
// unless "light". Writes OUT (the panel alone, its corners transparent), OUT_shadow.png (the desktop's
// screenshot tool) and OUT_display.png (the screen with only the panel at its place). DOVR_HIT_TEST
// first reports whether every thumbnail takes the clicks on it. 0 written; 1 when no picture was.
int run(const QString& output, bool dark);
// Where a companion capture goes: the file name's ".png" replaced by `suffix` + ".png", or both
// appended to a name without it. The folder is never touched.
QString companion(const QString& output, const QString& suffix);
}
