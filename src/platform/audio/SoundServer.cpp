#include "platform/audio/SoundServer.h"

#include "platform/audio/PulseContext.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace SoundServer {
namespace {
constexpr pa_usec_t retryEvery = PA_USEC_PER_SEC;
// A server that takes longer to accept us or to answer a question is taken for absent: one that was
// stopped keeps the connection open and never answers.
constexpr pa_usec_t answerWithin = 2 * PA_USEC_PER_SEC;

// Everything but the public calls runs on the loop's own thread, which is never the caller's: making a
// context reads the display, and a server may take its time.
class Watch {
public:
    Watch() {
        loop_ = pa_threaded_mainloop_new();
        if (!loop_ || pa_threaded_mainloop_start(loop_) != 0) {
            if (loop_) pa_threaded_mainloop_free(loop_);
            loop_ = nullptr;
            settle(std::nullopt);
            return;
        }
        pa_threaded_mainloop_lock(loop_);
        PulseContext::soon(loop_, [](void* self) {
            auto* w = static_cast<Watch*>(self);
            pa_threaded_mainloop_set_name(w->loop_, "dovrin.sound");  // names the calling thread
            w->connect();
        }, this);
        pa_threaded_mainloop_unlock(loop_);
    }

    ~Watch() {
        if (!loop_) return;
        pa_threaded_mainloop_stop(loop_);
        drop();
        pa_threaded_mainloop_free(loop_);
    }

    std::optional<Input> input(std::chrono::milliseconds wait) {
        std::unique_lock hold(mutex_);
        if (wait.count() > 0) settled_.wait_for(hold, wait, [this] { return answered_; });
        return input_;
    }

    void recheck() {
        if (!loop_) return;
        pa_threaded_mainloop_lock(loop_);
        PulseContext::soon(loop_, [](void* self) { static_cast<Watch*>(self)->lookAgain(); }, this);
        pa_threaded_mainloop_unlock(loop_);
    }

private:
    void connect() {
        context_ = PulseContext::make(loop_);
        if (!context_) return failed();
        pa_context_set_state_callback(context_, [](pa_context*, void* self) { static_cast<Watch*>(self)->changed(); }, this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return failed();
        awaitAnswer();
    }

    void changed() {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY) {
            PulseContext::cancel(loop_, limit_);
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

    // A question (or the connection) waits for its answer at most this long.
    void awaitAnswer() {
        if (limit_) return;
        PulseContext::after(loop_, limit_, answerWithin, [](void* self) { static_cast<Watch*>(self)->failed(); }, this);
    }

    // Any other state has its retry or its time limit running already.
    void lookAgain() {
        if (context_ && pa_context_get_state(context_) == PA_CONTEXT_READY) ask();
    }

    // The server went away, never answered or stopped answering: nothing to record from until it is
    // back, and a new connection in a second (the old one goes then, outside its own callbacks).
    void failed() {
        settle(std::nullopt);
        PulseContext::cancel(loop_, limit_);
        if (retry_) return;
        PulseContext::after(loop_, retry_, retryEvery, [](void* self) { static_cast<Watch*>(self)->reconnect(); }, this);
    }

    void reconnect() {
        drop();
        connect();
    }

    void drop() {
        PulseContext::cancel(loop_, retry_);
        PulseContext::cancel(loop_, limit_);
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
        if (!op) return failed();
        pa_operation_unref(op);
        awaitAnswer();
    }

    void serverInfo(pa_context* c, const pa_server_info* info) {
        if (!info || !info->default_source_name || !*info->default_source_name) return answered(std::nullopt);
        pa_operation* op = pa_context_get_source_info_by_name(c, info->default_source_name,
                                                              [](pa_context*, const pa_source_info* source, int eol, void* self) {
                                                                  static_cast<Watch*>(self)->sourceInfo(source, eol);
                                                              }, this);
        if (op) pa_operation_unref(op);
        else answered(std::nullopt);
    }

    void sourceInfo(const pa_source_info* source, int eol) {
        if (eol < 0) return answered(std::nullopt);  // the default names a source that is gone
        if (!source) return;
        const pa_sample_spec& format = source->sample_spec;
        if (!pa_sample_spec_valid(&format)) return answered(std::nullopt);
        answered(Input{QString::fromUtf8(source->name), QString::fromUtf8(source->description), int(format.rate), int(format.channels)});
    }

    void answered(std::optional<Input> input) {
        PulseContext::cancel(loop_, limit_);
        settle(std::move(input));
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
    pa_time_event* limit_ = nullptr;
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

std::optional<Input> defaultInput() { return watch().input(std::chrono::milliseconds(0)); }

std::optional<Input> firstInput() { return watch().input(std::chrono::seconds(2)); }

void recheck() { watch().recheck(); }
}  // namespace SoundServer
