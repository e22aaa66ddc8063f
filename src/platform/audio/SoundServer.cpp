#include "platform/audio/SoundServer.h"

#include "platform/audio/PulseContext.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace SoundServer {
namespace {
constexpr pa_usec_t retryEvery = PA_USEC_PER_SEC;

// Everything but the public calls runs on the loop's own thread.
class Watch {
public:
    Watch() {
        loop_ = pa_threaded_mainloop_new();
        if (!loop_ || pa_threaded_mainloop_start(loop_) != 0) {
            settle(std::nullopt);
            return;
        }
        pa_threaded_mainloop_lock(loop_);
        connect();
        pa_threaded_mainloop_unlock(loop_);
    }

    ~Watch() {
        if (!loop_) return;
        pa_threaded_mainloop_stop(loop_);
        drop();
        pa_threaded_mainloop_free(loop_);
    }

    std::optional<Input> input() {
        std::unique_lock hold(mutex_);
        settled_.wait_for(hold, std::chrono::seconds(2), [this] { return answered_; });
        return input_;
    }

    void recheck() {
        if (!loop_) return;
        pa_threaded_mainloop_lock(loop_);
        if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) ask();
        else if (context_ && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) reconnect();
        pa_threaded_mainloop_unlock(loop_);
    }

private:
    void connect() {
        context_ = PulseContext::make(loop_);
        if (!context_) return settle(std::nullopt);
        pa_context_set_state_callback(context_, [](pa_context*, void* self) { static_cast<Watch*>(self)->changed(); }, this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) failed();
    }

    void changed() {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY) {
            pa_context_set_subscribe_callback(
                context_, [](pa_context*, pa_subscription_event_type_t, uint32_t, void* self) { static_cast<Watch*>(self)->ask(); }, this);
            if (pa_operation* op = pa_context_subscribe(context_, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SOURCE),
                                                        nullptr, nullptr))
                pa_operation_unref(op);
            ask();
        } else if (!PA_CONTEXT_IS_GOOD(state)) {
            failed();
        }
    }

    // The server went away or never answered: nothing to record from until it is back.
    void failed() {
        settle(std::nullopt);
        if (retry_ || !context_) return;
        retry_ = pa_context_rttime_new(context_, pa_rtclock_now() + retryEvery,
                                       [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
                                           static_cast<Watch*>(self)->reconnect();
                                       }, this);
    }

    void reconnect() {
        drop();
        connect();
    }

    void drop() {
        if (retry_) pa_threaded_mainloop_get_api(loop_)->time_free(retry_);
        retry_ = nullptr;
        if (!context_) return;
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_set_subscribe_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }

    // The default source's name first, then what it is.
    void ask() {
        pa_operation* op = pa_context_get_server_info(context_, [](pa_context* c, const pa_server_info* info, void* self) {
            static_cast<Watch*>(self)->serverInfo(c, info);
        }, this);
        if (op) pa_operation_unref(op);
    }

    void serverInfo(pa_context* c, const pa_server_info* info) {
        if (!info || !info->default_source_name || !*info->default_source_name) return settle(std::nullopt);
        pa_operation* op = pa_context_get_source_info_by_name(c, info->default_source_name,
                                                              [](pa_context*, const pa_source_info* source, int eol, void* self) {
                                                                  static_cast<Watch*>(self)->sourceInfo(source, eol);
                                                              }, this);
        if (op) pa_operation_unref(op);
        else settle(std::nullopt);
    }

    void sourceInfo(const pa_source_info* source, int eol) {
        if (eol < 0) return settle(std::nullopt);  // the default names a source that is gone
        if (!source) return;
        const pa_sample_spec& format = source->sample_spec;
        if (!pa_sample_spec_valid(&format)) return settle(std::nullopt);
        settle(Input{QString::fromUtf8(source->name), QString::fromUtf8(source->description), int(format.rate), int(format.channels)});
    }

    void settle(std::optional<Input> input) {
        {
            std::lock_guard hold(mutex_);
            input_ = std::move(input);
            answered_ = true;
        }
        settled_.notify_all();
    }

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_time_event* retry_ = nullptr;
    std::mutex mutex_;
    std::condition_variable settled_;
    bool answered_ = false;
    std::optional<Input> input_;
};

Watch& watch() {
    static Watch w;
    return w;
}
}  // namespace

std::optional<Input> defaultInput() { return watch().input(); }

void recheck() { watch().recheck(); }
}  // namespace SoundServer
