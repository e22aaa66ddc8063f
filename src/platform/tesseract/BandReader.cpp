#include "platform/tesseract/BandReader.h"

#include "platform/tesseract/MaskingEngine.h"
#include "platform/tesseract/RecognitionModule.h"

#include <QThread>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include <malloc.h>

using TextRecognizer::BoxedLine;

namespace {
// Edges on a `clear` row cut no line.
Qt::Edges cutEdges(const QRect& band, const QRect& whole, const QList<int>& clear) {
    Qt::Edges cut;
    if (band.top() > whole.top() && !clear.contains(band.top())) cut |= Qt::TopEdge;
    if (band.bottom() < whole.bottom() && !clear.contains(band.bottom())) cut |= Qt::BottomEdge;
    if (band.left() > whole.left()) cut |= Qt::LeftEdge;
    if (band.right() < whole.right()) cut |= Qt::RightEdge;
    return cut;
}
}  // namespace

namespace {
// Each reading allocates and frees images and network buffers of megabytes; handed back to the system
// at every free, they come back as fresh pages to fault in and clear, a sixth of a picture's time. Kept
// until the band threads end, whose malloc_trim() hands them back.
void keepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
}
}  // namespace

BandReader& BandReader::shared() {
    // Never destroyed: its threads wait for work until the process ends.
    static BandReader* reader = [] {
        keepFreedMemory();
        return new BandReader(TextRecognizer::bandEngines());
    }();
    return *reader;
}

BandReader::BandReader(int threads) : threads_(std::max(1, threads)) {}

BandReader::~BandReader() {
    std::unique_lock hold(lock_);
    idleLimit_ = std::chrono::milliseconds(0);
    work_.notify_all();
    ended_.wait(hold, [this] { return alive_ == 0; });
}

int BandReader::running() {
    std::lock_guard hold(lock_);
    return alive_;
}

int BandReader::waiting() {
    std::lock_guard hold(lock_);
    return idle_;
}

void BandReader::setIdleLimit(std::chrono::milliseconds limit) {
    std::lock_guard hold(lock_);
    idleLimit_ = limit;
    work_.notify_all();
}

void BandReader::post(Job job, bool start) {
    std::lock_guard hold(lock_);
    queue_.push_back(std::move(job));
    // A thread waiting idle takes the band with the engines it has; a new one would load its own.
    if (start && qsizetype(queue_.size()) > idle_ && started_ < threads_) {
        ++started_;
        ++alive_;
        std::thread([this] { serve(); }).detach();
    }
    work_.notify_one();
}

std::shared_ptr<std::latch> BandReader::warm() {
    auto loaded = std::make_shared<std::latch>(threads_);
    for (int i = 0; i < threads_; ++i)
        post([loaded](MaskingEngine* engine) {
            if (engine) engine->load();
            loaded->count_down();
        });
    return loaded;
}

void BandReader::serve() {
    {
        // None when the recognition module cannot be loaded: every band then fails.
        const RecognitionModule::Engines* module = RecognitionModule::engines();
        std::unique_ptr<MaskingEngine> engine = module ? module->maskingEngine() : nullptr;
        while (std::optional<Job> job = next()) (*job)(engine.get());
    }
    malloc_trim(0);  // the engines' models are gone: hand their memory back
    std::lock_guard hold(lock_);
    --alive_;
    ended_.notify_all();
}

// The next band, or nothing once the queue stayed empty for the idle limit. A thread that gives up
// stops counting as started at once, so a band posted meanwhile starts a thread of its own.
std::optional<BandReader::Job> BandReader::next() {
    std::unique_lock hold(lock_);
    const auto since = std::chrono::steady_clock::now();
    ++idle_;
    while (queue_.empty()) {
        // The limit is read anew on every wake, so a shorter one set meanwhile counts at once.
        if (work_.wait_until(hold, since + idleLimit_) == std::cv_status::timeout && queue_.empty()) {
            --idle_;
            --started_;
            return std::nullopt;
        }
    }
    --idle_;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    return job;
}

std::optional<QList<BoxedLine>> BandReader::read(const QImage& image, const QList<QRect>& bands, const WordJudge& judge,
                                                 const std::shared_ptr<TextRecognizer::ReadStop>& stop,
                                                 const QList<QRect>& blank, const QList<int>& clear, bool everyLine) {
    struct Shared {
        std::mutex lock;
        std::condition_variable done;
        int left = 0;
        bool failed = false;
        // Per band: its first reading, then each second one.
        std::vector<std::vector<QList<BoxedLine>>> results;
        bool skip(const TextRecognizer::ReadStop* stop) {
            std::lock_guard hold(lock);
            return failed || (stop && stop->stopped());
        }
        void finish(std::optional<QList<BoxedLine>> lines, int band, int part) {
            std::lock_guard hold(lock);
            if (lines) results[band][part] = std::move(*lines);
            else failed = true;
            if (--left == 0) done.notify_all();
        }
    };
    auto shared = std::make_shared<Shared>();
    shared->left = int(bands.size());
    shared->results.resize(bands.size());
    for (int i = 0; i < bands.size(); ++i) {
        const QRect band = bands[i];
        const Qt::Edges cut = cutEdges(band, image.rect(), clear);
        QList<QRect> empty;
        for (const QRect& box : blank)
            if (box.intersects(band)) empty.append(box.translated(-band.topLeft()));
        post([this, shared, image, band, cut, empty, stop, i, everyLine, judge = &judge](MaskingEngine* engine) {
            std::optional<MaskingEngine::Reading> reading;
            if (engine && !shared->skip(stop.get()))
                reading = engine->read(image.copy(band), band.topLeft(), cut, empty, *judge, stop.get(), everyLine);
            if (!reading) return shared->finish(std::nullopt, i, 0);
            {
                std::lock_guard hold(shared->lock);
                shared->results[i].resize(1 + reading->again.size());
                shared->left += int(reading->again.size());
            }
            // Second readings are jobs of their own, so that a band full of doubtful words does not keep
            // one thread busy while the others wait; they go to the threads already started.
            for (int k = 0; k < reading->again.size(); ++k) {
                post([shared, again = reading->again[k], stop, i, k, judge](MaskingEngine* engine) {
                    std::optional<QList<BoxedLine>> lines;
                    if (engine && !shared->skip(stop.get())) lines = engine->read(again, *judge, stop.get());
                    shared->finish(std::move(lines), i, k + 1);
                }, false);
            }
            shared->finish(std::move(reading->lines), i, 0);
        });
    }
    std::unique_lock hold(shared->lock);
    shared->done.wait(hold, [&] { return shared->left == 0; });
    if (shared->failed || (stop && stop->stopped())) return std::nullopt;
    QList<BoxedLine> out;
    for (auto& parts : shared->results)
        for (auto& lines : parts) out += lines;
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

namespace {
std::atomic<int> engineCap{0};
}

int bandEngines() {
    const int cores = std::max(2, QThread::idealThreadCount());
    const int cap = engineCap.load();
    return cap > 0 ? std::min(cores, std::max(2, cap)) : cores;
}

void capBandEngines(int engines) { engineCap.store(engines); }

// Without the module no model was tried.
QStringList unloadedModels() {
    const RecognitionModule::Engines* module = RecognitionModule::loadedEngines();
    return module ? module->unloadedModels() : QStringList();
}

QString moduleProblem() { return RecognitionModule::problem(); }

QList<QRect> around(const QList<QRect>& boxes, QSize size, int engines) {
    const QRect whole(QPoint(0, 0), size);
    QList<QRect> parts;
    for (const QRect& box : boxes) {
        const int h = box.height();
        const QRect part = box.adjusted(-nearLines * h, -h / 4, nearLines * h, h / 4) & whole;
        if (!part.isEmpty()) parts.append(part);
    }
    // Join overlapping parts until none overlap: a line is never read cut in two.
    for (bool joined = true; joined;) {
        joined = false;
        for (qsizetype i = 0; i < parts.size() && !joined; ++i)
            for (qsizetype j = i + 1; j < parts.size() && !joined; ++j)
                if (parts[i].intersects(parts[j])) {
                    parts[i] |= parts.takeAt(j);
                    joined = true;
                }
    }
    QList<QRect> out;
    for (const QRect& part : parts)
        for (const QRect& band : bands(part.size(), engines)) out.append(band.translated(part.topLeft()));
    return out;
}

QList<QRect> bands(const QImage& image, int engines, QList<int>* clear) {
    const QList<QRect> even = bands(image.size(), engines);
    const int n = int(even.size()), w = image.width(), h = image.height();
    if (n < 2) return even;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    constexpr int spread = 24;
    const auto differ = [](uchar a, uchar b) { return std::abs(int(a) - int(b)) > spread; };
    // How much of each row differs from the next: text changes from row to row, ground and the
    // upright edges of windows do not.
    std::vector<int> change(h, 0);
    long long total = 0;
    for (int y = 0; y + 1 < h; ++y) {
        const uchar* a = gray.constScanLine(y);
        const uchar* b = gray.constScanLine(y + 1);
        for (int x = 0; x < w; ++x) change[y] += differ(a[x], b[x]);
        total += change[y];
    }
    if (total == 0) return even;
    // Between lines: a row like those above and below it, crossed by a few upright edges at most.
    const auto isClear = [&](int y) {
        if (y < 1 || y + 1 >= h || change[y - 1] || change[y]) return false;
        const uchar* row = gray.constScanLine(y);
        int steps = 0;
        for (int x = 1; x < w; ++x) steps += differ(row[x - 1], row[x]);
        return steps <= w / 64;
    };
    QList<int> cuts;
    QList<bool> clean;
    long long sum = 0;
    int y = 0;
    for (int k = 1; k < n; ++k) {
        while (y + 1 < h && sum + change[y] < total * k / n) sum += change[y++];
        int at = -1;
        for (int d = 0; d <= bandOverlap && at < 0; ++d) {
            if (isClear(y - d)) at = y - d;
            else if (isClear(y + d)) at = y + d;
        }
        const int cut = at >= 0 ? at : y;
        // Text in a few rows can put two cuts together; the bands between them go.
        if (!cuts.isEmpty() && cut <= cuts.last() + bandOverlap) continue;
        if (cut < bandOverlap || cut > h - bandOverlap) continue;
        cuts.append(cut);
        clean.append(at >= 0);
    }
    QList<QRect> out;
    for (int k = 0; k <= cuts.size(); ++k) {
        const int top = k == 0 ? 0 : clean[k - 1] ? cuts[k - 1] : cuts[k - 1] - bandOverlap / 2;
        const int bottom = k == cuts.size() ? h - 1 : clean[k] ? cuts[k] : cuts[k] + bandOverlap / 2 - 1;
        out.append(QRect(QPoint(0, top), QPoint(w - 1, bottom)));
        if (k < cuts.size() && clean[k] && clear) clear->append(cuts[k]);
    }
    return out;
}

BandWarmUp::BandWarmUp() : loaded_(BandReader::shared().warm()) {}

BandWarmUp::~BandWarmUp() { loaded_->wait(); }

std::optional<QList<BoxedLine>> boxedLines(const QImage& image, const WordJudge& judge, const std::optional<QList<QRect>>& near,
                                           std::shared_ptr<ReadStop> stop, const QList<QRect>& blank) {
    if (image.isNull()) return QList<BoxedLine>();
    if (near) {
        const QList<QRect> read = around(*near, image.size(), cutFor);
        if (read.isEmpty()) return QList<BoxedLine>();
        return BandReader::shared().read(image, read, judge, stop, blank);
    }
    // A whole image is cut where each band holds as much text as the next, so no thread waits for another;
    // every line of it must be read.
    QList<int> clear;
    const QList<QRect> read = bands(image, cutFor, &clear);
    if (read.isEmpty()) return QList<BoxedLine>();
    return BandReader::shared().read(image, read, judge, stop, {}, clear, true);
}
}
