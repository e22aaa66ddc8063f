#pragma once
#include "speech/SpscQueue.h"

#include <QtGlobal>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

// Where the audio thread leaves everything that might make it wait: file writes (a busy disk), the
// cloud stream (its lock is also taken on the GUI thread) and the level for the GUI (posting an event
// takes the GUI thread's queue lock). A thread of its own delivers the items in order; the audio thread
// only links them into a lock-free queue.
class AudioOutbox {
public:
    struct Item {
        std::vector<qint16> cloud;  // 24 kHz
        std::vector<qint16> local;  // 16 kHz
        std::optional<float> level;
    };
    using Deliver = std::function<void(const Item&)>;

    explicit AudioOutbox(Deliver deliver);
    ~AudioOutbox();
    AudioOutbox(const AudioOutbox&) = delete;
    AudioOutbox& operator=(const AudioOutbox&) = delete;

    // Audio thread.
    void post(Item item);
    // Delivers everything posted so far, then ends the thread. Idempotent.
    void finish();

private:
    void run();

    Deliver deliver_;
    SpscQueue<Item> queue_;
    std::atomic<quint32> bell_{0};
    std::atomic<bool> ending_{false};
    std::thread thread_;
};
