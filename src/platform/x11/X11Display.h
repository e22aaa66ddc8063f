#pragma once
#include <X11/Xlib.h>

// The GUI thread's own connection to the display for short queries and synthetic keys, opened on
// first use; null when there is no display. Never used from another thread.
namespace X11Display {
Display* get();
}
