#pragma once
// A connection to the sound server, named as this app, on a threaded loop; and the loop's timers.
// Every call here is made with the loop locked or from its own thread.
#include <pulse/pulseaudio.h>

namespace PulseContext {
// A new unconnected context on the loop's api; null when it cannot be made. It reads the client
// settings (files, the display's properties): call it on the loop's thread, never the GUI's.
pa_context* make(pa_threaded_mainloop* loop);
// Calls `cb(userdata)` on the loop's thread, once, `usec` from now, with `timer` (which holds the
// timer until then) already freed and cleared.
using Alarm = void (*)(void* userdata);
void after(pa_threaded_mainloop* loop, pa_time_event*& timer, pa_usec_t usec, Alarm cb, void* userdata);
// Stops a timer made by after() that has not fired, and clears the handle.
void cancel(pa_threaded_mainloop* loop, pa_time_event*& timer);
// Calls `cb(userdata)` on the loop's thread as soon as it is free.
void soon(pa_threaded_mainloop* loop, Alarm cb, void* userdata);
}  // namespace PulseContext
