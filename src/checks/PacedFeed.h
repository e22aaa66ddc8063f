#pragma once
#include "platform/AudioInput.h"

#include <QElapsedTimer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class AudioSink;
class QThreadPool;
typedef struct sf_private_tag SNDFILE;

// An audio file played into an AudioSink as a speaker would say it: 0.1 s blocks, never ahead of the
// wall clock since `start`. Meant for a worker thread; the caller keeps its event loop turning.
class PacedFeed {
public:
    // Nothing when the file cannot be read as audio.
    static std::unique_ptr<PacedFeed> open(const QString& path);
    ~PacedFeed();

    AudioInput::Format format() const { return format_; }
    double duration() const { return double(frames_) / format_.rate; }
    qsizetype blockFrames() const { return qsizetype(format_.rate * 0.1); }
    // Seconds of audio and silence written so far.
    double fed() const { return fed_; }

    // The whole file; `reached` gets the audio time after each block. A read error ends the file.
    void play(AudioSink& sink, const QElapsedTimer& start, const std::function<void(double)>& reached = {});
    // Silent blocks until `pause` seconds are written (at least one block when pause > 0).
    void silence(AudioSink& sink, const QElapsedTimer& start, double pause);

    // How many blocks of `blockSeconds` a pause takes: 0.25 s of 0.1 s blocks is 3, 0.2 s is 2.
    static int silentBlocks(double pause, double blockSeconds);
    // The one worker thread that plays files, so two feeds never compete for a core.
    static QThreadPool& feeders();
    // How long until `at` seconds after `start`; zero once that moment has passed. Pacing each block
    // on the one start time keeps a late block from shifting the ones after it.
    static std::chrono::nanoseconds untilDue(const QElapsedTimer& start, double at);
    // DOVR_PAUSE as seconds; 0 when absent, not a number or not above 0.
    static double pauseFromEnvironment();

private:
    PacedFeed() = default;
    void keepPace(const QElapsedTimer& start) const;

    SNDFILE* file_ = nullptr;
    AudioInput::Format format_;
    qint64 frames_ = 0;
    double fed_ = 0;
};
