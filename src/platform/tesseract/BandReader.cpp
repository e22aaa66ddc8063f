#include "platform/tesseract/BandReader.h"

#include "platform/tesseract/MaskingEngine.h"

#include <QThread>

#include <thread>

using TextRecognizer::BoxedLine;

BandReader& BandReader::shared() {
    // Never destroyed: its threads wait for work until the process ends.
    static BandReader* reader = new BandReader(TextRecognizer::bandEngines());
    return *reader;
}

BandReader::BandReader(int threads) : threads_(std::max(1, threads)) {}

void BandReader::post(Job job) {
    std::lock_guard hold(lock_);
    queue_.push_back(std::move(job));
    if (started_ < threads_) {
        ++started_;
        std::thread([this] { serve(); }).detach();
    }
    work_.notify_one();
}

void BandReader::serve() {
    MaskingEngine engine;
    for (;;) {
        Job job;
        {
            std::unique_lock hold(lock_);
            work_.wait(hold, [this] { return !queue_.empty(); });
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job(engine);
    }
}

std::optional<QList<BoxedLine>> BandReader::read(const QImage& image, const QList<QRect>& bands,
                                                 const std::shared_ptr<TextRecognizer::ReadStop>& stop) {
    struct Shared {
        std::mutex lock;
        std::condition_variable done;
        int left = 0;
        bool failed = false;
        std::vector<QList<BoxedLine>> results;
    };
    auto shared = std::make_shared<Shared>();
    shared->left = int(bands.size());
    shared->results.resize(bands.size());
    for (int i = 0; i < bands.size(); ++i) {
        const QRect band = bands[i];
        post([shared, image, band, stop, i](MaskingEngine& engine) {
            bool skip;
            {
                std::lock_guard hold(shared->lock);
                skip = shared->failed;
            }
            std::optional<QList<BoxedLine>> lines;
            if (!skip && !(stop && stop->stopped())) lines = engine.read(image.copy(band), band.topLeft(), stop.get());
            std::lock_guard hold(shared->lock);
            if (lines) shared->results[i] = std::move(*lines);
            else shared->failed = true;
            if (--shared->left == 0) shared->done.notify_all();
        });
    }
    std::unique_lock hold(shared->lock);
    shared->done.wait(hold, [&] { return shared->left == 0; });
    if (shared->failed || (stop && stop->stopped())) return std::nullopt;
    QList<BoxedLine> out;
    for (auto& lines : shared->results) out += lines;
    return out;
}

namespace TextRecognizer {
QList<QRect> bands(QSize size, int engines) {
    const int h = size.height();
    if (h < 1 || size.width() < 1) return {};
    constexpr int step = bandHeight - bandOverlap, least = 256;
    const int needed = h <= bandHeight ? 1 : (h - bandOverlap + step - 1) / step;
    const int n = std::max(needed, std::min(engines, (h - bandOverlap) / least));
    // Equal heights: n bands with n - 1 overlaps cover h.
    const int height = n == 1 ? h : std::min(h, (h + (n - 1) * bandOverlap + n - 1) / n);
    QList<QRect> out;
    for (int i = 0; i < n; ++i) {
        const int top = i == n - 1 ? h - height : i * (height - bandOverlap);
        out.append(QRect(0, top, size.width(), height));
    }
    return out;
}

int bandEngines() { return std::max(2, QThread::idealThreadCount()); }

std::optional<QList<BoxedLine>> boxedLines(const QImage& image, const std::optional<QRegion>& only,
                                           std::shared_ptr<ReadStop> stop) {
    if (image.isNull()) return QList<BoxedLine>();
    QList<QRect> read;
    for (const QRect& band : bands(image.size(), bandEngines()))
        if (!only || only->intersects(band)) read.append(band);
    if (read.isEmpty()) return QList<BoxedLine>();
    return BandReader::shared().read(image, read, stop);
}
}
