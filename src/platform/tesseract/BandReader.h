#pragma once
#include "platform/TextRecognizer.h"

#include <QImage>
#include <QList>
#include <QRect>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class MaskingEngine;

// The threads of masking reads, each with its own engines, fed bands from one queue. Callers wait on
// a condition of their own, never on a future another pool could run on their thread, so engines stay
// one per band thread. Threads start at first use and live for the process.
class BandReader {
public:
    static BandReader& shared();
    explicit BandReader(int threads);

    // Reads the given bands of the image in parallel, the `blank` boxes as empty ground; their lines in
    // band order, or nothing when any band failed or `stop` was stopped.
    std::optional<QList<TextRecognizer::BoxedLine>> read(const QImage& image, const QList<QRect>& bands,
                                                         const std::shared_ptr<TextRecognizer::ReadStop>& stop,
                                                         const QList<QRect>& blank = {});
    int threads() const { return threads_; }

private:
    using Job = std::function<void(MaskingEngine&)>;
    void post(Job job);
    void serve();

    const int threads_;
    std::mutex lock_;
    std::condition_variable work_;
    std::deque<Job> queue_;
    int started_ = 0;
};
