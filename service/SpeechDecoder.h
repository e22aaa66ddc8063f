#pragma once
// English speech recognition of one streamed recording: 24 kHz 16-bit PCM in, timed words out.
// Decoders are expensive to load, so finished ones go back to a process-wide pool. Not thread-safe:
// one session feeds one decoder from one thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct SpokenWord {
    QString text;
    double start = 0; // seconds from the start of the recording
    double end = 0;
};

class SpeechDecoder {
public:
    // A ready decoder (from the pool or newly loaded), or nothing when the model cannot be loaded.
    static std::unique_ptr<SpeechDecoder> take();
    // Returns a decoder to the pool for the next session.
    static void give(std::unique_ptr<SpeechDecoder> decoder);

    ~SpeechDecoder();

    // Teaches the dictionary the names it does not know (see NameSounds); call before begin().
    void addNames(const QStringList &names);
    // Starts a new recording.
    void begin();
    // 16-bit little-endian mono PCM at 24000 samples per second, any length (an odd byte is kept).
    void feed(const QByteArray &pcm24k);
    // The best guess so far (no timing); empty before any speech.
    QString partial();
    // Ends the recording and returns its words in order.
    QList<SpokenWord> finish();

private:
    struct Impl;
    explicit SpeechDecoder(std::unique_ptr<Impl> impl);
    void resampleAndDecode(const float *samples, long count, bool last);
    std::unique_ptr<Impl> d_;
};
