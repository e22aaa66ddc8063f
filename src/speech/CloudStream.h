#pragma once
// The streaming cloud path of one capture: a WebSocket to the API host that announces the capture,
// streams its 24 kHz audio in frames of at least 100 ms, keeps the service told of the marks and the
// output language, and at the end waits up to 15 s for the cleaned-up text. All state sits behind one
// lock; the socket lives on the network thread and no callback or send happens under the lock.
#include "speech/PointStream.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

class StreamSocket;
class StreamWake;

class CloudStream : public PointStream, public std::enable_shared_from_this<CloudStream> {
public:
    // Everything one stream needs from the rest of the program.
    struct Setup {
        QUrl url;
        QString token;
        QUuid operation;
        std::optional<QString> outputLanguage;
        QString lang;  // the interface language's code
        QStringList vocab;
        QStringList personalWords;
        std::optional<QJsonObject> context;
        // Reports a status code the service gave for `token` (only 401 signs the user out).
        std::function<void(int code, const QString& reason, const QString& token)> deny = [](int, const QString&,
                                                                                          const QString&) {};
        std::function<void(const QString&)> log;  // the diagnostic log; PointLog when unset
        int resultWaitMs = 15000;  // how long finish waits for the result after the end message
    };

    static constexpr int kFrameBytes = 4800;      // 100 ms at 24 kHz, 16-bit mono

    // Connects and queues the start message; nothing when the output language is "system".
    static std::shared_ptr<CloudStream> open(Setup setup);
    // The stream of a capture in this application: the API host's stream address, the stored token
    // (none while a refusal is stored), the vocabulary and the interface language. Nothing when there
    // is no token, the address is not allowed or the output language is "system".
    static std::shared_ptr<CloudStream> make(std::optional<QJsonObject> context, QString outputLanguage,
                                             QUuid operation);
    ~CloudStream() override;

    // The ten output-language codes in the order of the language list.
    static const QStringList& languageOrder();
    static StreamOutcome decodeResult(const QJsonObject& result, const std::optional<QString>& expectedOutputLanguage);
    static bool isDegraded(const QJsonValue& value);
    static QStringList outputLanguages(const QJsonObject& ready);

    OutputLanguages outputLanguageAvailability() const override;
    void setOnOutputLanguages(std::function<void(const QStringList&)> callback) override;
    bool setOutputLanguage(const QString& lang) override;
    void audio(const QByteArray& chunk) override;
    void marks(const QJsonArray& payload) override;
    QCoro::Task<StreamOutcome> finish(QJsonArray payload, QString outputLanguage) override;
    void cancel() override;
    // The same; `sent` runs on the stream's thread once the cancel has left for the service.
    void cancel(std::function<void()> sent);
    std::optional<qint64> readyAfter() const override;
    std::optional<StreamTimings> netTimings() const override;
    std::optional<QString> confirmedOutputLanguage() const override;
    std::optional<QUuid> creditOperationID() const override { return std::nullopt; }
    bool beginAutomaticDelivery() override { return true; }
    void completeAutomaticDelivery() override {}

    // Why the stream failed, once it has.
    std::optional<QString> failure() const;
    // The per-second loudness values measured so far (dB, −99 for digital silence).
    QList<int> levels() const;

private:
    explicit CloudStream(Setup setup);
    void connectSocket();
    void measure(const QByteArray& chunk);  // under lock_
    void logLevels();
    void sendJson(const QJsonObject& message, std::function<void()> flushed = {});
    void handle(const QString& text);
    void handleError(const QJsonObject& message);
    void fail(const QString& reason);
    void wake();
    static StreamOutcome failed(const QString& reason);

    const Setup setup_;
    StreamSocket* socket_ = nullptr;
    mutable QMutex lock_;
    QByteArray pending_;
    bool ready_ = false;
    std::optional<QString> failure_;
    std::optional<QJsonObject> result_;
    bool closed_ = false;
    bool ended_ = false;
    std::optional<QString> selectedOutputLanguage_;
    QStringList supportedOutputLanguages_;
    std::optional<QString> verifiedOutputLanguage_;
    std::function<void(const QStringList&)> outputCallback_;
    const QDateTime opened_ = QDateTime::currentDateTimeUtc();
    std::optional<qint64> readyMs_;
    QList<int> levels_;
    std::optional<qint64> endSentMs_, endFlushedMs_, resultMs_;
    double secSum_ = 0;
    int secCount_ = 0;
    StreamWake* wake_ = nullptr;  // set while finish runs
};
