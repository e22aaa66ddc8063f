#pragma once
// The WebSocket of one durable operation: the start message, the audio (held back until the service
// is ready), marks, output-language changes and the end message up; the service's events down,
// turned into actions by the operation's progress machine. It writes the output-language choices
// into the result journal when the protocol fixes them. Confined to the stream network thread: every
// call comes from there, and so do its events.
#include "delivery/CreditDeliveryJournal.h"
#include "speech/CreditOperationProgress.h"

#include <QByteArray>
#include <QJsonArray>
#include <QNetworkRequest>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>

class StreamSocket;

class CreditRecordingConnection {
public:
    enum class Kind { invalidEndpoint, invalidAudio, invalidEvent };
    struct Problem : std::exception {
        Kind kind;
        explicit Problem(Kind k) : kind(k) {}
        const char* what() const noexcept override;
    };
    // What the socket reports back: each message's bytes, and its loss (or a failed send).
    struct Events {
        std::function<void(const QByteArray&)> message = [](const QByteArray&) {};
        std::function<void()> lost = [] {};
    };
    static constexpr int kPingMs = 20000;

    CreditRecordingConnection(const QUrl& baseURL, const QString& token, const QUuid& operation,
                              std::shared_ptr<CreditDeliveryJournal> journal, qint64 maxSamples);
    ~CreditRecordingConnection();

    // "ws(s)://host[:port]/…/api/dovrin/stream" for an allowed base (https anywhere, http only to
    // 127.0.0.1 or ::1, no user, query or fragment); throws invalidEndpoint otherwise.
    static QUrl endpoint(const QUrl& baseURL);
    const QNetworkRequest& request() const { return request_; }

    void start(const QString& language, const QString& outputLanguage, const QString& vocab,
               const QStringList& protectedVocab, Events events);
    void audio(const QByteArray& pcm);
    void marks(const QJsonArray& marks);
    void selectOutputLanguage(const QString& code);
    void end(const QJsonArray& marks, const QString& outputLanguage);
    // One message from the service: its actions, or a throw for a bad one.
    QList<CreditOperationProgress::Action> receive(const QByteArray& message);
    std::optional<qint64> admittedSourceSampleLimit() const { return progress_.maxSamples; }
    void disconnectForRecovery();

    // Where frames go; the socket unless a test puts something else there.
    std::function<void(const QByteArray&)> sendText;
    std::function<void(const QByteArray&)> sendBinary;

    const CreditOperationProgress& progress() const { return progress_; }
    qint64 samplesSent() const { return samplesSent_; }

private:
    void json(const QJsonObject& message);
    bool live() const;

    QUuid operation_;
    QNetworkRequest request_;
    StreamSocket* socket_ = nullptr;
    std::shared_ptr<CreditDeliveryJournal> journal_;
    CreditOperationProgress progress_;
    qint64 samplesSent_ = 0;
    QByteArray buffered_;
    bool started_ = false;
    bool endRequested_ = false;
    qint64 requestedSamples_ = 0;
};
