#pragma once
#include <QtGlobal>

// Asks the window manager to keep a shown window on every desktop and out of the taskbar and pager.
// Does nothing without a display.
namespace PanelWindows {
void everywhere(quint64 window);
}
