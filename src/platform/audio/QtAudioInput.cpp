/*
 * Records the default input device on a thread of its own and delivers interleaved float samples.
 * Starting and stopping block the caller while a context object living on that thread opens or
 * closes the device there. Both the device's signal and a timer lead to the same drain, which
 * converts integer samples before it runs the callback.
 */
#include "platform/audio/QtAudioInput.h"

#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

QtAudioInput::QtAudioInput() : device_(QMediaDevices::defaultAudioInput()) {
    if (device_.isNull()) return;
    format_ = device_.preferredFormat();
    // Float keeps the full resolution of the device; 16-bit integers are the fallback every device takes.
    QAudioFormat f = format_;
    f.setSampleFormat(QAudioFormat::Float);
    if (device_.isFormatSupported(f)) format_ = f;
    else format_.setSampleFormat(QAudioFormat::Int16);
}

QtAudioInput::~QtAudioInput() { stop(); }

AudioInput::Format QtAudioInput::format() const {
    if (device_.isNull() || !format_.isValid()) return {};
    return {format_.sampleRate(), format_.channelCount()};
}

QString QtAudioInput::deviceName() const { return device_.isNull() ? QString() : device_.description(); }

bool QtAudioInput::start(OnBlock onBlock, int framesPerBlock) {
    if (thread_ || !format().usable()) return false;
    onBlock_ = std::move(onBlock);
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("dovrin.audio"));
    context_ = new QObject;
    context_->moveToThread(thread_);
    thread_->start(QThread::TimeCriticalPriority);
    bool ok = false;
    // Blocking keeps `ok`, a local of this frame, alive until open() has written it.
    QMetaObject::invokeMethod(context_, [this, framesPerBlock, &ok] { open(framesPerBlock, &ok); },
                              Qt::BlockingQueuedConnection);
    if (!ok) stop();
    return ok;
}

void QtAudioInput::open(int framesPerBlock, bool* ok) {
    source_ = new QAudioSource(device_, format_);
    // Half a second of device buffer rides out a slow block without losing audio.
    source_->setBufferSize(qsizetype(format_.bytesForDuration(500'000)));
    io_ = source_->start();
    *ok = io_ && source_->error() == QAudio::NoError;
    if (!*ok) return;
    floats_.reserve(size_t(framesPerBlock * format_.channelCount()));
    QObject::connect(io_, &QIODevice::readyRead, context_, [this] { drain(); });
    // Some sound servers fill the buffer without a readyRead; a short poll keeps it from overrunning.
    auto* poll = new QTimer(source_);
    poll->setTimerType(Qt::PreciseTimer);
    // The timer is a child of the source, so close() ends the poll by deleting the source.
    QObject::connect(poll, &QTimer::timeout, context_, [this] { drain(); });
    poll->start(10);
}

void QtAudioInput::drain() {
    if (!io_) return;
    // Takes whatever has arrived, so a block's length can differ from the `framesPerBlock` asked
    // for.
    const QByteArray bytes = io_->readAll();
    const int frameBytes = format_.bytesPerFrame();
    // 1920 bytes of 16-bit stereo, at 4 bytes a frame, make 480 frames.
    const qsizetype frames = frameBytes > 0 ? bytes.size() / frameBytes : 0;
    if (frames == 0) return;
    const qsizetype samples = frames * format_.channelCount();
    if (format_.sampleFormat() == QAudioFormat::Float) {
        // Points into `bytes`, so these samples last only as long as the call.
        onBlock_(reinterpret_cast<const float*>(bytes.constData()), frames);
        return;
    }
    floats_.resize(size_t(samples));
    for (qsizetype i = 0; i < samples; ++i) floats_[size_t(i)] = format_.normalizedSampleValue(bytes.constData() + i * format_.bytesPerSample());
    onBlock_(floats_.data(), frames);
}

void QtAudioInput::close() {
    if (source_) source_->stop();
    delete source_;
    source_ = nullptr;
    io_ = nullptr;
}

void QtAudioInput::stop() {
    if (!thread_) return;
    // The source and its timer go on the thread that made them. Called from that thread, this
    // would deadlock.
    QMetaObject::invokeMethod(context_, [this] { close(); }, Qt::BlockingQueuedConnection);
    thread_->quit();
    // With the thread ended, no drain can still be using `onBlock_`, and the context can be
    // deleted from here.
    thread_->wait();
    delete context_;
    delete thread_;
    context_ = nullptr;
    thread_ = nullptr;
    onBlock_ = nullptr;
}
