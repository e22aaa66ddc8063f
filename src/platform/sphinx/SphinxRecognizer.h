#pragma once
#include "platform/SpeechRecognizer.h"

typedef struct ps_decoder_s ps_decoder_t;

// PocketSphinx with the US English model. Loading the model takes most of a second, so decoders are
// kept for reuse once their recogniser is gone. The backend takes no hint words: its dictionary is fixed.
class SphinxRecognizer : public SpeechRecognizer {
public:
    static bool hasModel(const QString& locale);
    static std::unique_ptr<SpeechRecognizer> make(const QString& locale, QString* error);
    // Loads one decoder into the reuse list, on a background thread.
    static void prepare();
    ~SphinxRecognizer() override;

    bool process(const qint16* samples, qsizetype count, QString* error) override;
    Result partial() override;
    std::optional<Result> finish(QString* error) override;

private:
    explicit SphinxRecognizer(ps_decoder_t* decoder) : decoder_(decoder) {}
    double seconds(qint64 samples) const { return double(samples) / 16000.0; }

    ps_decoder_t* decoder_;
    bool open_ = false;
    qint64 samples_ = 0, uttStart_ = 0;
};
