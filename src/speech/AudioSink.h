#pragma once
#include "platform/AudioInput.h"
#include "speech/AudioOutbox.h"
#include "speech/Resampler.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class LiveSpeech;
typedef struct sf_private_tag SNDFILE;

// The microphone blocks of one recording, turned into the two formats the rest of the program uses:
// 16 kHz for the take file, the level meter and the live recogniser; 24 kHz for the cloud stream and an
// optional extra file. `write` runs on the audio thread, one block at a time: it converts, measures and
// feeds the live recogniser there, and leaves the file writes, the cloud callback and the level
// callback to its outbox thread, in order, so the audio thread never waits for a disk or a lock.
class AudioSink {
public:
    static constexpr int cloudRate = 24000;
    static constexpr float voicedRms = 330;

    struct Options {
        AudioInput::Format input;
        std::shared_ptr<LiveSpeech> live;
        std::function<void(float db)> onLevel;             // called on the outbox thread
        QString wav;                                       // extra 24 kHz copy; its extension picks the container
        std::function<void(const QByteArray& pcm)> cloud;  // 24 kHz 16-bit mono little-endian, outbox thread
        QString folder;                                     // where the take file goes
    };

    // Nothing when the 16 kHz converter or the take file cannot be made.
    static std::unique_ptr<AudioSink> make(Options options);
    ~AudioSink();

    void write(const float* interleaved, qsizetype frames);
    // Delivers what is still in the outbox, then closes the take file and the extra file, so their
    // contents are complete on disk. No callback runs after it returns.
    void close();

    QString url() const { return url_; }
    qint64 frames() const { return frames_; }
    bool convertsForCloud() const { return cloudConverter_ != nullptr; }
    QString levelSummary() const { return summary(peak_, voiced_, chunks_); }

    // RMS of 16-bit samples, on the raw sample scale (0..32768).
    static float rms(const qint16* samples, qsizetype count);
    // dBFS of a block RMS; -99 for silence.
    static float decibels(float rms);
    // "最响 -23dB, 有声 41%".
    static QString summary(float peak, int voiced, int chunks);

private:
    explicit AudioSink(Options options);
    const float* mono(const float* interleaved, qsizetype frames);
    void deliver(const AudioOutbox::Item& item);

    Options options_;
    QString url_;
    std::unique_ptr<Resampler> converter_, cloudConverter_;
    SNDFILE* file_ = nullptr;
    SNDFILE* cloudFile_ = nullptr;
    std::vector<float> mono_;
    std::unique_ptr<AudioOutbox> outbox_;
    qint64 frames_ = 0;
    float peak_ = 0;
    int voiced_ = 0, chunks_ = 0;
};
