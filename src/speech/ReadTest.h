#pragma once
#include "speech/Recorder.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

// A recorder for judging speech recognition: a speaker reads ten numbered sentences, holding the
// trigger key for each; every take is kept as NN.wav in the evaluation folder, with its on-device
// transcript and how long that took in mac_real.json. It takes the trigger key only while its panel
// is shown, and nothing shows one: the capture session's keys pass through to the capture. GUI thread.
class ReadTest : public QObject {
    Q_OBJECT
public:
    enum class Phase { ready, recording, hearing, done };
    static constexpr int sentences = 10;

    static ReadTest& shared();
    // <home>/revar_oz/asr_eval/real
    static QString defaultFolder();

    // Over another folder and input (tests).
    explicit ReadTest(QString folder = defaultFolder(), Recorder::MakeInput input = &AudioInput::makeDefault);

    int index() const { return index_; }
    Phase phase() const { return phase_; }
    const QSet<int>& recorded() const { return recorded_; }
    const std::optional<QString>& note() const { return note_; }
    QString folder() const { return folder_; }
    // Whether the panel is on screen: the update manager counts that as work in flight.
    bool panelVisible() const { return window_ && window_->isVisible(); }

    // The trigger key's three events while the panel is shown.
    void begin();
    void end();
    void cancel();
    // Stores one finished sentence (zero-based index) from the WAV file at `wav`.
    void save(int index, const QString& wav, const QString& text, qint64 ms);

signals:
    void changed();

private:
    QCoro::Task<> hear(Recorder::Take take, qint64 releasedAt, QString wav, int index);
    bool store(const QString& name, const QString& wav, const QString& text, qint64 ms);
    void advance(int saved);

    QString folder_;
    int index_ = 0;
    Phase phase_ = Phase::ready;
    QSet<int> recorded_;
    std::optional<QString> note_;
    Recorder recorder_;
    QPointer<QWidget> window_;  // never assigned: nothing builds the panel
    std::optional<QString> tempWav_;
};
