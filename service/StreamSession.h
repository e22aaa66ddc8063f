#pragma once
// One streaming speech session on the API host: start, audio frames, marks, output language, end
// or cancel from the application; ready, partial, result or error back. Speech is recognised on a
// worker thread while it streams, so the result follows the end message quickly.

#include "Scenario.h"
#include "SpeechDecoder.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <memory>
#include <optional>

class CloudServer;
class QWebSocket;

class StreamSession : public QObject {
    Q_OBJECT
public:
    // The output languages the stand-in offers.
    static QJsonArray offeredLanguages();

    StreamSession(CloudServer &server, QWebSocket *socket);
    ~StreamSession() override;

private:
    void onText(const QString &text);
    void onBinary(const QByteArray &data);
    void start(const QJsonObject &message);
    void end(const QJsonObject &message);
    void deliver(const QList<SpokenWord> &words, qint64 asrMs);
    // Bends a result so that it does not honour its output language, as the scenario asks.
    static void spoilOutputLanguage(QJsonObject &result, Scenario scenario);
    void send(const QJsonObject &message);
    void refuse(int code, const QString &reason, const QString &error);
    void sendPartial(const QString &text);
    // Runs `work` on the decoder thread.
    template <typename F> void onDecoder(F work);

    CloudServer &server_;
    QWebSocket *socket_;
    QString path_;
    QThread decoderThread_;
    QObject *decoderContext_ = nullptr; // lives on decoderThread_
    std::shared_ptr<std::unique_ptr<SpeechDecoder>> decoder_;
    bool started_ = false;
    bool ended_ = false;
    QJsonArray marks_;
    std::optional<QString> outputLanguage_;
    qint64 streamedBytes_ = 0;
    qint64 bytesAtLastPartial_ = 0;
    QString lastPartial_;
    qint64 endAt_ = 0;
    QElapsedTimer sinceEnd_;
};
