#pragma once
// A connection to the sound server, named as this app, on a threaded loop.
#include <pulse/pulseaudio.h>

namespace PulseContext {
// A new unconnected context on the loop's api; null when it cannot be made.
pa_context* make(pa_threaded_mainloop* loop);
// With the loop locked: waits (releasing the lock meanwhile) until `done` holds or `seconds` have
// passed; the loop's callbacks must signal it. False on the time limit.
template <typename Done>
bool waitFor(pa_threaded_mainloop* loop, pa_context* context, double seconds, Done done);
}  // namespace PulseContext

template <typename Done>
bool PulseContext::waitFor(pa_threaded_mainloop* loop, pa_context* context, double seconds, Done done) {
    bool late = false;
    struct Alarm {
        pa_threaded_mainloop* loop;
        bool* late;
    } alarm{loop, &late};
    pa_time_event* timer = pa_context_rttime_new(context, pa_rtclock_now() + pa_usec_t(seconds * PA_USEC_PER_SEC),
                                                 [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* a) {
                                                     auto* al = static_cast<Alarm*>(a);
                                                     *al->late = true;
                                                     pa_threaded_mainloop_signal(al->loop, 0);
                                                 }, &alarm);
    while (!done() && !late) pa_threaded_mainloop_wait(loop);
    if (timer) pa_threaded_mainloop_get_api(loop)->time_free(timer);
    return !late || done();
}
