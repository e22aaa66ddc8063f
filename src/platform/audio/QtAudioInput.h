#pragma once
#include "platform/AudioInput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QIODevice>
#include <QPointer>
#include <memory>
#include <vector>

class QAudioSource;
class QIODevice;
class QThread;
class QObject;

// The system's default audio input through Qt Multimedia, read on a thread of its own so that a busy
// GUI thread never makes the device overrun.
class QtAudioInput : public AudioInput {
public:
    QtAudioInput();
    ~QtAudioInput() override;

    Format format() const override;
    QString deviceName() const override;
    bool start(OnBlock onBlock, int framesPerBlock) override;
    void stop() override;

private:
    void open(int framesPerBlock, bool* ok);
    void drain();
    void close();

    QAudioDevice device_;
    QAudioFormat format_;
    OnBlock onBlock_;
    QThread* thread_ = nullptr;
    QObject* context_ = nullptr;  // lives on thread_
    QAudioSource* source_ = nullptr;
    QPointer<QIODevice> io_;  // the source owns it and may replace or drop it on a device error
    std::vector<float> floats_;
};
