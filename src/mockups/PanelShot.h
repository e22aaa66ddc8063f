#pragma once
#include <QString>

// Live captures: a real window of the application shown on the X screen behind the others and read
// back from the server, at twice its size in points (the rows run with QT_SCALE_FACTOR=2).
namespace PanelShot {
// "--main-shot OUT PAGE": the main window over 24 demo captures, scrolled, captured into OUT.
// Prints "截好 WxH" and gives 0; "找不到窗口" or "截不到: …" and 1 when no picture was written.
int main(const QString& output, const QString& page);
}
