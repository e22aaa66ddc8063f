/*
 * Runs one capture from microphone to take file. `start` builds an input and a sink, lets the
 * input's callback write blocks straight into the sink, and moves both into members only after the
 * input has started, so a failed start leaves the recorder idle. `stop` and `discard` both shut
 * down through `end`; the first hands the take file over, the second deletes it.
 */
#include "speech/Recorder.h"

#include "platform/MainThread.h"
#include "base/Paths.h"
#include "platform/SpeechRecognizer.h"
#include "speech/AudioSink.h"
#include "speech/LiveSpeech.h"

#include <QFile>

Recorder::Recorder(MakeInput makeInput) : makeInput_(std::move(makeInput)), mailbox_(std::make_unique<QObject>()) {}

Recorder::~Recorder() { discard(); }

QString Recorder::deviceText(const QString& name, AudioInput::Format format) {
    // Integer division drops the fraction: an unnamed 44100 Hz device with 2 channels reads "?
    // 44k2声道".
    return (name.isEmpty() ? QStringLiteral("?") : name) + QLatin1Char(' ') + QString::number(format.rate / 1000) +
           QLatin1Char('k') + QString::number(format.channels) + QStringLiteral("声道");
}

bool Recorder::start(bool local, OnHeard onHeard, OnLevel onLevel, const QString& wav, Cloud cloud, OnFailed onFailed) {
    assertMainThread();
    if (recording()) return false;
    std::unique_ptr<AudioInput> input = makeInput_();
    const AudioInput::Format format = input ? input->format() : AudioInput::Format{};
    if (!format.usable()) return false;

    // The queued callbacks target this object, so calls still pending when it is destroyed are
    // dropped by Qt.
    QObject* mailbox = mailbox_.get();
    std::shared_ptr<LiveSpeech> live;
    const QString locale = LocalSpeech::locale();
    if (local && SpeechRecognizer::hasModel(locale)) {
        live = std::make_shared<LiveSpeech>(
            [mailbox, onHeard](const QList<LocalSpeech::Piece>& pieces, bool settled) {
                if (onHeard) QMetaObject::invokeMethod(mailbox, [onHeard, pieces, settled] { onHeard(pieces, settled); }, Qt::QueuedConnection);
            },
            locale);
    }
    AudioSink::Options options;
    options.input = format;
    options.live = live;
    if (onLevel)
        options.onLevel = [mailbox, onLevel](float db) {
            QMetaObject::invokeMethod(mailbox, [onLevel, db] { onLevel(db); }, Qt::QueuedConnection);
        };
    options.wav = wav;
    options.cloud = std::move(cloud);
    options.folder = takeFolder_.isEmpty() ? Paths::privateTemp() : takeFolder_;
    std::unique_ptr<AudioSink> sink = AudioSink::make(std::move(options));
    if (!sink) return false;

    // The audio callback keeps this bare pointer. Moving the unique_ptr into `sink_` later does
    // not change the address, and `end` stops the input before the sink goes.
    AudioSink* raw = sink.get();
    if (onFailed)
        input->setOnFailed([mailbox, onFailed] { QMetaObject::invokeMethod(mailbox, onFailed, Qt::QueuedConnection); });
    if (!input->start([raw](const float* block, qsizetype frames) { raw->write(block, frames); }, framesPerBlock)) {
        // Read before the reset, because the path is needed after the sink is gone.
        const QString url = sink->url();
        sink.reset();
        QFile::remove(url);
        if (!wav.isEmpty()) QFile::remove(wav);  // the extra copy the sink began
        return false;
    }
    input_ = std::move(input);
    sink_ = std::move(sink);
    live_ = std::move(live);
    device_ = deviceText(input_->deviceName(), format);
    startedAt_ = QDateTime::currentDateTime();
    return true;
}

void Recorder::end() {
    input_->stop();  // the audio thread is done with the sink once this returns
    input_.reset();
    sink_->close();
}

std::optional<Recorder::Take> Recorder::stop() {
    assertMainThread();
    if (!recording()) return std::nullopt;
    // Must be asked before `end`, which destroys the input.
    if (!input_->live()) {
        discard();
        return std::nullopt;
    }
    end();
    // The sink is closed by now, so its frame count is final: at a sample rate of 16000, 40000
    // frames give 2.5 seconds.
    Take take{sink_->url(), double(sink_->frames()) / LocalSpeech::sampleRate, device_, sink_->levelSummary(),
              std::move(live_)};
    sink_.reset();
    return take;
}

// Does nothing when idle, so the destructor can call it unconditionally.
void Recorder::discard() {
    if (!recording()) return;
    end();
    if (live_) live_->cancel();
    live_.reset();
    QFile::remove(sink_->url());
    sink_.reset();
}
