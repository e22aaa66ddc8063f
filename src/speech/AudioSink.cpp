/*
 * Turns captured float blocks into 16-bit mono PCM at one or two rates. The constructor opens
 * converters and files before the outbox thread starts; `write` then converts and measures on the
 * caller's thread and queues the result, which `deliver` writes out and passes to the callbacks.
 * The running counts stay with `write`, while the files belong to the outbox thread until `close`
 * has joined it.
 */
#include "speech/AudioSink.h"

#include "platform/PrivateFile.h"
#include "speech/LiveSpeech.h"
#include "speech/LocalSpeech.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cmath>
#include <sndfile.h>
#include <unistd.h>

namespace {
// A new private file (0600, never through a link), handed to libsndfile for writing mono 16-bit PCM.
SNDFILE* openForWriting(const QString& path, int rate, int container, bool exclusive) {
    const int fd = PrivateFile::open(path, exclusive ? PrivateFile::Open::createNew : PrivateFile::Open::truncate);
    if (fd < 0) return nullptr;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = container | SF_FORMAT_PCM_16;
    // SF_TRUE hands the descriptor over: `sf_close` closes it too.
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (!file) {
        ::close(fd);
        ::unlink(QFile::encodeName(path).constData());
    }
    return file;
}

// Any other extension, or none, gives WAV: "a.AIFF" is AIFF, "a.mp3" is WAV.
int containerFor(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("caf")) return SF_FORMAT_CAF;
    if (ext == QLatin1String("aif") || ext == QLatin1String("aiff")) return SF_FORMAT_AIFF;
    return SF_FORMAT_WAV;
}

void closeFile(SNDFILE*& file) {
    if (file) sf_close(file);
    file = nullptr;
}
}

std::unique_ptr<AudioSink> AudioSink::make(Options options) {
    if (!options.input.usable() || options.folder.isEmpty()) return nullptr;
    std::unique_ptr<AudioSink> sink(new AudioSink(std::move(options)));
    // The constructor cannot report failure; it returns early and leaves these null.
    if (!sink->converter_ || !sink->file_) return nullptr;
    return sink;
}

AudioSink::AudioSink(Options options) : options_(std::move(options)) {
    converter_ = Resampler::make(options_.input.rate, LocalSpeech::sampleRate);
    if (!converter_) return;
    const QString name = QStringLiteral("dovrin-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                         QStringLiteral(".caf");
    url_ = options_.folder + QLatin1Char('/') + name;
    file_ = openForWriting(url_, LocalSpeech::sampleRate, SF_FORMAT_CAF, true);
    if (!file_) return;
    // Optional: without this converter the sink still records, and `write` skips the 24 kHz half.
    if (!options_.wav.isEmpty() || options_.cloud) cloudConverter_ = Resampler::make(options_.input.rate, cloudRate);
    if (cloudConverter_ && !options_.wav.isEmpty())
        cloudFile_ = openForWriting(options_.wav, cloudRate, containerFor(options_.wav), false);
    mono_.reserve(4096);
    // Comes last because its thread starts at once, and `deliver` uses the files opened above.
    outbox_ = std::make_unique<AudioOutbox>([this](const AudioOutbox::Item& item) { deliver(item); });
}

AudioSink::~AudioSink() { close(); }

void AudioSink::close() {
    // Joins the thread before the files close, since `deliver` may still be writing to them. With
    // the outbox gone, a later `write` or `close` does nothing.
    if (outbox_) outbox_->finish();
    outbox_.reset();
    closeFile(file_);
    closeFile(cloudFile_);
}

// Averages the channels: 0.5 and -0.1 give 0.2. The result points into the input or into `mono_`,
// so it holds only until the next call.
const float* AudioSink::mono(const float* interleaved, qsizetype frames) {
    const int channels = options_.input.channels;
    if (channels == 1) return interleaved;
    mono_.resize(size_t(frames));
    for (qsizetype i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += interleaved[i * channels + c];
        mono_[size_t(i)] = sum / float(channels);
    }
    return mono_.data();
}

void AudioSink::write(const float* interleaved, qsizetype frames) {
    if (frames <= 0 || !outbox_) return;
    const float* m = mono(interleaved, frames);
    AudioOutbox::Item item;
    if (cloudConverter_) item.cloud = cloudConverter_->convert(m, frames);
    item.local = converter_->convert(m, frames);
    if (!item.local.empty()) {
        frames_ += qint64(item.local.size());
        const float r = rms(item.local.data(), qsizetype(item.local.size()));
        peak_ = std::max(peak_, r);
        ++chunks_;
        // 330 is about -40 dBFS.
        if (r > voicedRms) ++voiced_;
        item.level = decibels(r);
        if (options_.live) options_.live->feed(item.local.data(), qsizetype(item.local.size()));
    }
    // The move comes last, as the measuring above reads `item.local`.
    if (!item.cloud.empty() || !item.local.empty()) outbox_->post(std::move(item));
}

void AudioSink::deliver(const AudioOutbox::Item& item) {
    if (!item.cloud.empty()) {
        if (cloudFile_) sf_write_short(cloudFile_, item.cloud.data(), sf_count_t(item.cloud.size()));
        if (options_.cloud)
            options_.cloud(QByteArray(reinterpret_cast<const char*>(item.cloud.data()), qsizetype(item.cloud.size() * sizeof(qint16))));
    }
    if (!item.local.empty() && file_) sf_write_short(file_, item.local.data(), sf_count_t(item.local.size()));
    if (item.level && options_.onLevel) options_.onLevel(*item.level);
}

float AudioSink::rms(const qint16* samples, qsizetype count) {
    if (!samples || count <= 0) return 0;
    float sum = 0;
    for (qsizetype i = 0; i < count; ++i) sum += float(samples[i]) * float(samples[i]);
    return std::sqrt(sum / float(count));
}

// 3276.8 gives -20. Zero is caught because its logarithm is minus infinity.
float AudioSink::decibels(float r) { return r > 0 ? 20.0f * std::log10(r / 32768.0f) : -99.0f; }

QString AudioSink::summary(float peak, int voiced, int chunks) {
    const long db = peak > 0 ? std::lround(decibels(peak)) : -99;
    // Whole-number division rounds down: 2 voiced of 3 chunks gives 66. No chunks gives 0.
    const int share = chunks > 0 ? voiced * 100 / chunks : 0;
    return QStringLiteral("最响 %1dB, 有声 %2%").arg(db).arg(share);
}
