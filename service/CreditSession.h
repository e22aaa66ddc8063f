#pragma once
// One durable operation's recording socket on the web host. The application starts it with the
// operation it chose, streams audio, marks and output-language changes and ends it; the stand-in
// answers ready, output_language_ack, recording_stopped, processing and finally result_available
// (the delivery id only: the text is claimed over HTTP). A socket closed early still finishes the
// operation from the audio received. The session outlives its socket until the result is stored.

#include "SpeechDecoder.h"

#include <QJsonArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QFile>
#include <QThread>

#include <memory>

class CloudServer;
class QWebSocket;

class CreditSession : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kRate = 24000;
    static constexpr qint64 kMaxSamples = 7200000;

    CreditSession(CloudServer &server, QWebSocket *socket);
    ~CreditSession() override;

    // Vocabulary names spelled as the list spells them, wherever the words match letter for letter
    // (case and blanks aside).
    static QString withNames(QString text, const QStringList &names);
    // The result of a recording: its words, tidied with its marks, names put back.
    static QJsonObject compose(const QList<SpokenWord> &words, const QJsonObject &recording);
    // Stores the result (or the scripted failure) of an operation; the log names the time since the
    // end of its recording when it is known (the service's own time, as a stream result's "ms").
    static void finishOperation(CloudServer &server, const QString &id, const QJsonObject &result, qint64 serverMs = -1);
    // Finishes, from their kept audio, the operations a stopped service left unfinished; one that
    // received no audio at all fails.
    static void resumeUnfinished(CloudServer &server);

private:
    void onText(const QString &text);
    void onBinary(const QByteArray &data);
    void onClosed();
    void start(const QJsonObject &message);
    void stop(const QString &reason);
    void deliver(const QList<SpokenWord> &words);
    void finishWith(const QJsonObject &result);
    void send(const QJsonObject &message);
    void refuse(const QString &reason);
    template <typename F> void onDecoder(F work);

    CloudServer &server_;
    QPointer<QWebSocket> socket_;
    QThread decoderThread_;
    QObject *decoderContext_ = nullptr;
    std::shared_ptr<std::unique_ptr<SpeechDecoder>> decoder_;
    QString token_;
    QString operation_;
    bool started_ = false;
    bool stopped_ = false;
    bool finished_ = false;
    QString stopReason_;
    QElapsedTimer sinceEnd_;
    qint64 cap_ = 0;
    qint64 samples_ = 0;
    QJsonArray marks_;
    QString lang_, outputLang_;
    QStringList names_;
    QFile audio_;
};
