#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// On-device recognition of 16 kHz mono 16-bit audio, one utterance at a time. Times are seconds from the
// first sample this recogniser was given. Not thread-safe: one thread uses one recogniser.
class SpeechRecognizer {
public:
    struct Run {
        QString text;                 // with a leading space between words, as it should be joined
        std::optional<double> start;  // absent when the recogniser does not know it yet
    };
    struct Result {
        QList<Run> runs;
        double start = 0, end = 0;
    };
    using Factory = std::function<std::unique_ptr<SpeechRecognizer>(const QString& locale, const QStringList& hints,
                                                                     QString* error)>;

    virtual ~SpeechRecognizer() = default;
    // Adds audio to the open utterance (opening one when none is). False when recognition broke down.
    virtual bool process(const qint16* samples, qsizetype count, QString* error) = 0;
    // The best guess so far for the open utterance; its runs carry no times.
    virtual Result partial() = 0;
    // Closes the open utterance and returns its final words with their times; nothing when that failed.
    virtual std::optional<Result> finish(QString* error) = 0;

    // Whether a model exists for a locale such as "en_US".
    static bool hasModel(const QString& locale);
    // A recogniser for the locale; nothing (with the reason) when no model fits or it will not load.
    // `hints` are words the recognition should favour where the backend can take them.
    static std::unique_ptr<SpeechRecognizer> make(const QString& locale, const QStringList& hints, QString* error);
    // Loads a model in the background so the first recording does not wait for it.
    static void prepare(const QString& locale);
    // Tests replace the backend; an empty factory restores it.
    static void install(Factory factory);
};
