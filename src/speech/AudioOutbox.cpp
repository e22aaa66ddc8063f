/*
 * Runs a consumer thread that sleeps on a counter between batches and hands queued items to the
 * callback in posting order.
 */
#include "speech/AudioOutbox.h"

AudioOutbox::AudioOutbox(Deliver deliver) : deliver_(std::move(deliver)), thread_([this] { run(); }) {}

AudioOutbox::~AudioOutbox() { finish(); }

void AudioOutbox::post(Item item) {
    queue_.push(std::move(item));
    bell_.fetch_add(1);
    bell_.notify_one();
}

void AudioOutbox::finish() {
    if (!thread_.joinable()) return;
    ending_ = true;
    bell_.fetch_add(1);
    bell_.notify_one();
    thread_.join();
}

void AudioOutbox::run() {
    Item item;
    for (;;) {
        const quint32 seen = bell_.load();
        const bool last = ending_;  // read before draining: whatever was posted before finish() is delivered
        while (queue_.pop(item)) deliver_(item);
        if (last) return;
        // Returns at once if the counter has moved since `seen` was loaded, so an item posted
        // after the drain is not slept through.
        bell_.wait(seen);
    }
}
