#pragma once
#include "platform/AudioInput.h"
#include "speech/LocalSpeech.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AudioSink;
class LiveSpeech;

// Records the microphone for one capture at a time. Every block goes through an `AudioSink` on the
// input's own thread; levels and preview text reach the owner on the GUI thread, one queued call each,
// so they may arrive after `stop` returned. start, stop and discard run on the GUI thread.
class Recorder {
public:
    static constexpr int framesPerBlock = 2048;

    struct Take {
        QString url;     // the 16 kHz take file; the receiver owns it now
        double seconds = 0;
        QString device;  // "Built-in Microphone 48k1声道"
        QString level;   // "最响 -23dB, 有声 41%"
        std::shared_ptr<LiveSpeech> live;  // still running; the receiver ends it
    };
    using OnHeard = std::function<void(const QList<LocalSpeech::Piece>&, bool settled)>;
    using OnLevel = std::function<void(float db)>;
    using Cloud = std::function<void(const QByteArray& pcm24k)>;
    using MakeInput = std::function<std::unique_ptr<AudioInput>()>;
    using OnFailed = std::function<void()>;

    explicit Recorder(MakeInput makeInput = &AudioInput::makeDefault);
    ~Recorder();

    // `local`: also run the live recogniser (only where a model fits the language). `wav`: an extra
    // 24 kHz copy. `cloud`: each 24 kHz block, called on the audio thread. True when recording began;
    // an input behind a sound server may still fail to come up, which `onFailed` hears (queued to the
    // GUI thread, so perhaps after `stop`); the recording then stays empty.
    bool start(bool local, OnHeard onHeard, OnLevel onLevel, const QString& wav = {}, Cloud cloud = {},
               OnFailed onFailed = {});
    // The take, when a recording was running and its input came up; an input still waiting is
    // given up and its empty take deleted.
    std::optional<Take> stop();
    // Ends the running recording and deletes its take file.
    void discard();

    bool recording() const { return input_ && sink_; }
    QDateTime startedAt() const { return startedAt_; }
    QString device() const { return device_; }
    // "name 48k1声道"; "?" stands for a missing device name.
    static QString deviceText(const QString& name, AudioInput::Format format);
    // Where take files are written; the private temporary folder unless a test chose another.
    void setTakeFolder(const QString& folder) { takeFolder_ = folder; }

private:
    void end();

    MakeInput makeInput_;
    std::unique_ptr<AudioInput> input_;
    std::unique_ptr<AudioSink> sink_;
    std::shared_ptr<LiveSpeech> live_;
    std::unique_ptr<QObject> mailbox_;  // GUI-thread target of the queued level and preview calls
    QString device_;
    QString takeFolder_;
    QDateTime startedAt_;
};
