/*
 * Reads an audio file through libsndfile and hands it to a sink in 0.1 s blocks, sleeping after
 * each one until the wall clock catches up. play() and silence() advance the same fed_ position,
 * so silence after a file continues its timeline, provided both get the same start timer. Both
 * block the calling thread.
 */
#include "checks/PacedFeed.h"

#include "platform/WorkerPool.h"
#include "speech/AudioSink.h"

#include <QFile>
#include <QThreadPool>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

std::unique_ptr<PacedFeed> PacedFeed::open(const QString& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) return nullptr;
    // Below 10 Hz a 0.1 s block would hold no whole frame, and play() would stop without reading
    // anything.
    if (info.samplerate <= 0 || info.channels <= 0 || info.samplerate * 0.1 < 1) {
        sf_close(file);
        return nullptr;
    }
    std::unique_ptr<PacedFeed> feed(new PacedFeed);
    feed->file_ = file;
    feed->format_ = {info.samplerate, info.channels};
    feed->frames_ = info.frames;
    return feed;
}

PacedFeed::~PacedFeed() {
    if (file_) sf_close(file_);
}

QThreadPool& PacedFeed::feeders() {
    static QThreadPool pool;
    // The static lambda limits and registers the pool once, on the first call, before any caller
    // receives it.
    static const bool tracked = [] {
        pool.setMaxThreadCount(1);
        return WorkerPool::track(&pool) != nullptr;
    }();
    Q_UNUSED(tracked);
    return pool;
}

std::chrono::nanoseconds PacedFeed::untilDue(const QElapsedTimer& start, double at) {
    // With at = 0.3 and 0.25 s elapsed this gives 50 ms; a feed that is late gets 0 and catches up
    // without sleeping.
    const qint64 left = qint64(at * 1e9) - start.nsecsElapsed();
    return std::chrono::nanoseconds(std::max<qint64>(0, left));
}

void PacedFeed::keepPace(const QElapsedTimer& start) const { std::this_thread::sleep_for(untilDue(start, fed_)); }

void PacedFeed::play(AudioSink& sink, const QElapsedTimer& start, const std::function<void(double)>& reached) {
    const qsizetype block = blockFrames();
    std::vector<float> buffer(size_t(block * format_.channels));
    for (;;) {
        const sf_count_t got = sf_readf_float(file_, buffer.data(), block);
        if (got <= 0) break;
        sink.write(buffer.data(), got);
        fed_ += double(got) / format_.rate;
        if (reached) reached(fed_);
        keepPace(start);
        // A short block is the end of the file, and it has been written and paced by now.
        if (got < block) break;
    }
}

int PacedFeed::silentBlocks(double pause, double blockSeconds) {
    if (!(pause > 0) || !(blockSeconds > 0)) return 0;
    // A little slack so that 0.2 / 0.1 counts as 2 and not 3 in floating point.
    return std::max(1, int(std::ceil(pause / blockSeconds - 1e-9)));
}

void PacedFeed::silence(AudioSink& sink, const QElapsedTimer& start, double pause) {
    const qsizetype block = blockFrames();
    const std::vector<float> zeros(size_t(block * format_.channels), 0.0f);
    // The pause is rounded up to whole blocks: 0.25 s at 48 kHz becomes 3 blocks of 4800 frames,
    // so fed_ grows by 0.3.
    const int blocks = silentBlocks(pause, double(block) / format_.rate);
    for (int i = 0; i < blocks; ++i) {
        sink.write(zeros.data(), block);
        fed_ += double(block) / format_.rate;
        keepPace(start);
    }
}

double PacedFeed::pauseFromEnvironment() {
    bool ok = false;
    const double pause = qEnvironmentVariable("DOVR_PAUSE").toDouble(&ok);
    return ok && std::isfinite(pause) && pause > 0 ? pause : 0;
}
