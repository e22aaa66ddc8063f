#pragma once
#include "platform/AudioInput.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// An audio file played as if it were the microphone, on a thread of its own. In real time the file is
// followed by silence until `stop`, like a microphone in a quiet room; fast delivers the file as quickly
// as the consumer takes it and then nothing.
class WavAudioInput : public AudioInput {
public:
    enum class Pace { realtime, fast };
    WavAudioInput(const QString& path, Pace pace);
    ~WavAudioInput() override;

    Format format() const override { return format_; }
    QString deviceName() const override { return name_; }
    bool start(OnBlock onBlock, int framesPerBlock) override;
    void stop() override;
    // Fast pace: the whole file has been delivered.
    bool done() const { return done_.load(); }

    // Real time: the clock the blocks are timed on, the steady clock unless set before `start`. A
    // clock moved by hand must be followed by `clockMoved` so the waiting thread reads it again.
    using Now = std::function<std::chrono::steady_clock::time_point()>;
    void setClock(Now now) { now_ = std::move(now); }
    void clockMoved();

private:
    void run(OnBlock onBlock, int framesPerBlock, std::chrono::steady_clock::time_point begin);
    bool waitUntil(std::chrono::steady_clock::time_point due);

    Format format_;
    QString name_;
    Pace pace_;
    std::vector<float> samples_;
    std::thread thread_;
    // Wakes the thread from its wait for the next block, so stop returns at once as a microphone's does.
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<bool> done_{false};
    Now now_ = [] { return std::chrono::steady_clock::now(); };
};
