/*
 * Reads audio files through libsndfile and recognises them on the device. transcribeNow does the
 * whole job on the calling thread: it decodes the file to 16 kHz mono, feeds the recogniser in
 * blocks and collects timed pieces phrase by phrase. transcribe runs that same function on the
 * pool and awaits it. A failure at any stage gives an empty list, so callers cannot tell it from a
 * recording without speech.
 */
#include "speech/LocalSpeech.h"

#include "base/Lang.h"
#include "speech/Vocab.h"
#include "platform/SpeechRecognizer.h"
#include "platform/WorkerPool.h"
#include "speech/AudioSink.h"
#include "speech/Pauses.h"
#include "speech/Resampler.h"

#include <QFile>
#include <QRegularExpression>
#include <QThreadPool>
#include <QtConcurrent>
#include <qcoro/qcorofuture.h>
#include <sndfile.h>
#include <vector>

namespace LocalSpeech {

double duration(const QString& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) return 0;
    sf_close(file);
    // A header without a usable sample rate gives 0 instead of a division by zero.
    return info.samplerate > 0 ? double(info.frames) / info.samplerate : 0;
}

namespace {
// The file as 16 kHz 16-bit mono; empty when it cannot be read.
std::vector<qint16> readAt16k(const QString& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) return {};
    std::vector<float> frames(size_t(info.frames) * size_t(info.channels));
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    if (read <= 0 || info.channels <= 0) return {};
    // Sized by the frames actually read, which can be fewer than the header announced, so no
    // silent tail is added.
    std::vector<float> mono(static_cast<size_t>(read));
    for (sf_count_t i = 0; i < read; ++i) {
        float sum = 0;
        // Samples are interleaved, and the channels are averaged so the sum stays in range: 0.5
        // and 0.1 become 0.3.
        for (int c = 0; c < info.channels; ++c) sum += frames[size_t(i * info.channels + c)];
        mono[size_t(i)] = sum / float(info.channels);
    }
    auto resampler = Resampler::make(info.samplerate, sampleRate);
    if (!resampler) return {};
    std::vector<qint16> out;
    constexpr qsizetype block = 4096;
    for (qsizetype at = 0; at < qsizetype(mono.size()); at += block) {
        // The last block is usually shorter: 10000 frames go in as 4096, 4096 and 1808.
        const auto& part = resampler->convert(mono.data() + at, std::min<qsizetype>(block, qsizetype(mono.size()) - at));
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// A run without a start time of its own takes the start of the whole result.
void append(QList<Piece>& pieces, const SpeechRecognizer::Result& result) {
    for (const auto& run : result.runs) pieces.append({run.text, run.start.value_or(result.start)});
}
}

QString localeFor(Lang lang) { return lang.locale().name(); }

QString locale() { return localeFor(Lang::current()); }

void prepare() { SpeechRecognizer::prepare(locale()); }

QList<Piece> transcribeNow(const QString& path) {
    const std::vector<qint16> audio = readAt16k(path);
    if (audio.empty()) return {};
    QString error;
    auto recognizer = SpeechRecognizer::make(locale(), Vocab::words(), &error);
    if (!recognizer) return {};
    // Recognised phrase by phrase, split at pauses, as the live preview does.
    QList<Piece> pieces;
    Pauses pauses;
    constexpr qsizetype block = 1600;
    for (qsizetype at = 0; at < qsizetype(audio.size()); at += block) {
        const qsizetype n = std::min<qsizetype>(block, qsizetype(audio.size()) - at);
        if (!recognizer->process(audio.data() + at, n, &error)) return {};
        if (pauses.add(n, AudioSink::rms(audio.data() + at, n)) != Pauses::Step::pauseReached) continue;
        const auto result = recognizer->finish(&error);
        // One failed phrase discards the pieces already collected, so a partial transcript is
        // never returned.
        if (!result) return {};
        append(pieces, *result);
    }
    // Settles whatever followed the last pause; without it, speech running up to the end of the
    // file would be lost.
    const auto last = recognizer->finish(&error);
    if (!last) return {};
    append(pieces, *last);
    return pieces;
}

QCoro::Task<QList<Piece>> transcribe(const QString& path) {
    // The job copies the path before the first suspension, so the caller's string may go.
    QFuture<QList<Piece>> job = QtConcurrent::run(&pool(), &transcribeNow, path);
    co_return co_await job;
}

// Pieces are joined without a separator, so spacing comes from their own text: "你好 world" turns
// into "你好world", while "hello world" keeps its blank.
QString display(const QList<Piece>& pieces) {
    QString joined;
    for (const Piece& p : pieces) joined += p.text;
    static const QRegularExpression blanks(QStringLiteral(
        "(?<=[\\p{Han}\\p{Hiragana}\\p{Katakana}，。！？、；：（）「」])\\s+|\\s+(?=[\\p{Han}\\p{Hiragana}\\p{Katakana}，。！？、；：（）「」])"));
    return joined.trimmed().remove(blanks);
}

QThreadPool& pool() {
    // Destroyed at exit, which waits for recognition still running.
    static QThreadPool threads;
    // A static initialiser runs once even when several threads arrive together, so the pool is set
    // up before any caller gets it.
    static const bool named = [] {
        threads.setObjectName(QStringLiteral("dovrin.speech"));
        threads.setMaxThreadCount(4);
        WorkerPool::track(&threads);
        return true;
    }();
    Q_UNUSED(named);
    return threads;
}
}
