// The audio path of a capture: the cost of one microphone block through the sink, and a 60-second hold
// played in real time through the recorder (take file, cloud PCM, level meter, live recogniser) to show
// that no frame is lost and how far the audio thread ever falls behind the clock.
#include "platform/audio/WavAudioInput.h"
#include "speech/AudioSink.h"
#include "speech/LiveSpeech.h"
#include "speech/Recorder.h"
#include "speech/Resampler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <vector>

namespace {
constexpr int micRate = 48000, micChannels = 2, block = Recorder::framesPerBlock;

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

// Spoken English at the microphone's rate and channel count, tiled with short pauses to `seconds`.
std::vector<float> speech(double seconds) {
    const QString wav = scratch().path() + "/speech.wav";
    QProcess::execute("espeak-ng", {"-v", "en-us+m3", "-s", "160", "-w", wav,
                                    "hello world. this is a long hold of the capture key while the user explains "
                                    "what is wrong with the button on the settings page"});
    SF_INFO info{};
    SNDFILE* f = sf_open(QFile::encodeName(wav).constData(), SFM_READ, &info);
    std::vector<float> voice(size_t(info.frames));
    if (f) {
        sf_readf_float(f, voice.data(), info.frames);
        sf_close(f);
    }
    auto up = Resampler::make(info.samplerate > 0 ? info.samplerate : 22050, micRate);
    std::vector<float> mono;
    const auto& pcm = up->convert(voice.data(), qsizetype(voice.size()));
    for (qint16 s : pcm) mono.push_back(s / 32768.0f);
    std::vector<float> out;
    const size_t total = size_t(seconds * micRate);
    while (out.size() / micChannels < total) {
        for (float s : mono)
            for (int c = 0; c < micChannels; ++c) out.push_back(s);
        out.resize(out.size() + size_t(micRate / 2 * micChannels), 0.0f);
    }
    out.resize(total * micChannels);
    return out;
}

QString writeWav(const std::vector<float>& samples) {
    const QString path = scratch().path() + "/hold.wav";
    SF_INFO info{};
    info.samplerate = micRate;
    info.channels = micChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    sf_writef_float(f, samples.data(), sf_count_t(samples.size() / micChannels));
    sf_close(f);
    return path;
}

// One 48 kHz stereo block through the sink: fold, 24 kHz for the cloud, 16 kHz take, level.
void BM_SinkBlock(benchmark::State& state) {
    const bool live = state.range(0) != 0;
    const std::vector<float> audio = speech(2.0);
    AudioSink::Options o;
    o.input = {micRate, micChannels};
    o.folder = scratch().path();
    o.onLevel = [](float db) { benchmark::DoNotOptimize(db); };
    o.cloud = [](const QByteArray& b) { benchmark::DoNotOptimize(b.size()); };
    if (live) o.live = std::make_shared<LiveSpeech>(nullptr, QStringLiteral("en_US"));
    auto sink = AudioSink::make(o);
    const qsizetype blocks = qsizetype(audio.size() / micChannels / block);
    qsizetype i = 0;
    for (auto _ : state) {
        sink->write(audio.data() + (i % blocks) * block * micChannels, block);
        ++i;
    }
    state.counters["block_period_ms"] = 1000.0 * block / micRate;
    if (o.live) o.live->cancel();
}
BENCHMARK(BM_SinkBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Wraps an input to time the audio thread: how long each block takes, how late each arrives.
class TimedInput : public AudioInput {
public:
    // Written on the audio thread, read after stop; outlives the input, which the recorder drops at stop.
    struct Figures {
        std::chrono::steady_clock::time_point begin;
        qint64 delivered = 0;
        double worstLagMs = 0, worstBlockMs = 0;
    };
    TimedInput(std::unique_ptr<AudioInput> inner, std::shared_ptr<Figures> figures)
        : inner_(std::move(inner)), f_(std::move(figures)) {}
    Format format() const override { return inner_->format(); }
    QString deviceName() const override { return inner_->deviceName(); }
    bool start(OnBlock onBlock, int frames) override {
        f_->begin = std::chrono::steady_clock::now();
        const int rate = format().rate;
        return inner_->start([f = f_, onBlock, rate](const float* s, qsizetype n) {
            using namespace std::chrono;
            const auto t0 = steady_clock::now();
            const double due = double(f->delivered + n) / rate * 1000;
            f->worstLagMs = std::max(f->worstLagMs, duration<double, std::milli>(t0 - f->begin).count() - due);
            onBlock(s, n);
            f->worstBlockMs = std::max(f->worstBlockMs, duration<double, std::milli>(steady_clock::now() - t0).count());
            f->delivered += n;
        }, frames);
    }
    void stop() override { inner_->stop(); }

private:
    std::unique_ptr<AudioInput> inner_;
    std::shared_ptr<Figures> f_;
};

// A 60-second hold through the whole recorder, as the capture session runs it: spoken audio from a WAV
// in real time (0), or the default input device (1).
void BM_Hold60s(benchmark::State& state) {
    const double seconds = 60;
    const bool device = state.range(0) == 1;
    const QString wav = device ? QString() : writeWav(speech(seconds));
    for (auto _ : state) {
        auto figures = std::make_shared<TimedInput::Figures>();
        std::atomic<qint64> cloudBytes{0};
        int rate = 0;
        Recorder recorder([&]() -> std::unique_ptr<AudioInput> {
            std::unique_ptr<AudioInput> inner = device ? AudioInput::makeDefault()
                                                       : std::make_unique<WavAudioInput>(wav, WavAudioInput::Pace::realtime);
            rate = inner->format().rate;
            return std::make_unique<TimedInput>(std::move(inner), figures);
        });
        recorder.setTakeFolder(scratch().path());
        std::atomic<int> heard{0};
        if (!recorder.start(true, [&](const QList<LocalSpeech::Piece>&, bool) { ++heard; }, [](float) {}, {},
                            [&](const QByteArray& b) { cloudBytes += b.size(); })) {
            state.SkipWithError("no usable input");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < seconds * 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
        const auto stopAt = std::chrono::steady_clock::now();
        const auto take = recorder.stop();
        // Frames whose time had come when the key was let go; the last block may still have been filling.
        const double due = std::chrono::duration<double>(stopAt - figures->begin).count() * rate;
        state.counters["input_rate"] = rate;
        state.counters["frames_due"] = due;
        state.counters["frames_recorded"] = double(figures->delivered);
        state.counters["frames_missing"] = std::max(0.0, due - double(figures->delivered) - block);
        state.counters["take_seconds"] = take ? take->seconds : 0;
        state.counters["cloud_seconds"] = double(cloudBytes.load()) / 2 / AudioSink::cloudRate;
        state.counters["worst_block_ms"] = figures->worstBlockMs;
        state.counters["worst_lag_ms"] = figures->worstLagMs;
        state.counters["previews"] = heard.load();
        if (take && take->live) take->live->cancel();
        if (take) QFile::remove(take->url);
    }
}
BENCHMARK(BM_Hold60s)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
