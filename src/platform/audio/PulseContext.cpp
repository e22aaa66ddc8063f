/*
 * Makes the client context and wraps the loop api's time and defer events as one-shot calls. Each
 * event owns a heap-allocated Call that its destroy callback deletes, so firing, cancelling and
 * freeing the loop release it the same way. A timer also keeps the address of the caller's handle,
 * which must therefore stay in place while the timer is pending.
 */
#include "platform/audio/PulseContext.h"

namespace PulseContext {
namespace {
// The callback and its argument, carried through the api's own userdata and freed with the event.
struct Call {
    Alarm cb;
    void* userdata;
    // Set for timers; soon() leaves both null.
    pa_threaded_mainloop* loop = nullptr;
    pa_time_event** timer = nullptr;
};
}  // namespace

pa_context* make(pa_threaded_mainloop* loop) {
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Vorn Tide");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "vorntide");
    pa_context* context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Vorn Tide", props);
    pa_proplist_free(props);
    return context;
}

void after(pa_threaded_mainloop* loop, pa_time_event*& timer, pa_usec_t usec, Alarm cb, void* userdata) {
    // Arming again replaces a pending alarm, so the old one cannot fire.
    cancel(loop, timer);
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
    timeval when;
    pa_timeval_add(pa_gettimeofday(&when), usec);
    timer = api->time_new(api, &when, [](pa_mainloop_api*, pa_time_event*, const timeval*, void* call) {
        const Call c = *static_cast<const Call*>(call);  // freed with the event
        // Clears the handle before the callback runs, so the callback may arm the same timer
        // again.
        cancel(c.loop, *c.timer);
        c.cb(c.userdata);
    }, new Call{cb, userdata, loop, &timer});
    api->time_set_destroy(timer, [](pa_mainloop_api*, pa_time_event*, void* call) { delete static_cast<Call*>(call); });
}

void cancel(pa_threaded_mainloop* loop, pa_time_event*& timer) {
    if (timer) pa_threaded_mainloop_get_api(loop)->time_free(timer);
    timer = nullptr;
}

void soon(pa_threaded_mainloop* loop, Alarm cb, void* userdata) {
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop);
    pa_defer_event* once = api->defer_new(api, [](pa_mainloop_api* a, pa_defer_event* e, void* call) {
        const Call* c = static_cast<const Call*>(call);
        c->cb(c->userdata);
        // A defer event would run on every loop iteration until freed.
        a->defer_free(e);
    }, new Call{cb, userdata});
    // Freed when it has run, or with the loop when it never did.
    api->defer_set_destroy(once, [](pa_mainloop_api*, pa_defer_event*, void* call) { delete static_cast<Call*>(call); });
}
}  // namespace PulseContext
