#include "platform/audio/PulseContext.h"

namespace PulseContext {
pa_context* make(pa_threaded_mainloop* loop) {
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Vorn Tide");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "vorntide");
    pa_context* context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Vorn Tide", props);
    pa_proplist_free(props);
    return context;
}
}  // namespace PulseContext
