#pragma once
#include <X11/Xlib.h>

// Connections to the display; null when there is no display.
namespace X11Display {
// The GUI thread's own connection for short queries and synthetic keys, opened on first use. Never
// used from another thread.
Display* get();
// A connection of the calling thread's own, opened on its first use and closed when the thread ends:
// Xlib connections are not shared between threads.
Display* ofThisThread();
// get() on the GUI thread, ofThisThread() on any other.
Display* forCaller();
}
