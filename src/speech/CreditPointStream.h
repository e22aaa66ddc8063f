#pragma once
// The durable cloud path of one capture. The operation has an id of our choosing and its state lives
// in the crash-safe result journal; audio and marks go over the operation's socket, and the text is
// fetched over HTTP by result recovery, so a lost socket, a slow service or a crash never loses what
// the user said, and a result is pasted at most once. Every socket call goes through one ordered
// command queue consumed on the stream network thread, so callers never wait on the network. All
// state sits behind one lock; callbacks run after it is released.
#include "delivery/CreditDeliveryClient.h"
#include "delivery/CreditDeliveryJournal.h"
#include "delivery/CreditDeliveryRecovery.h"
#include "net/CreditRuntimeContext.h"
#include "speech/CreditOperationProgress.h"
#include "speech/PointStream.h"

#include <QElapsedTimer>
#include <QMutex>

#include <memory>

class CreditRecordingConnection;
class QObject;
class StreamWake;

class CreditPointStream : public PointStream, public std::enable_shared_from_this<CreditPointStream> {
public:
    // Throws CreditJournalProblem(invalidResult) for an output language the context does not offer or
    // a cap out of range, and passes on the journal's and the connection's errors.
    static std::shared_ptr<CreditPointStream> make(const CreditRuntimeContext& context, const QString& outputLanguage,
                                                   const QUuid& operation, const QString& vocab,
                                                   const QStringList& protectedVocab);
    ~CreditPointStream() override;

    // How long finish waits for the result (monotonic clock), and the pause between two result
    // queries while none is there and the service has not said it is ready to be claimed.
    int resultWaitMs = 120000;
    int pollGapMs = 1000;

    OutputLanguages outputLanguageAvailability() const override;
    void setOnOutputLanguages(std::function<void(const QStringList&)> callback) override;
    bool setOutputLanguage(const QString& lang) override;
    void audio(const QByteArray& chunk) override;
    void marks(const QJsonArray& payload) override;
    QCoro::Task<StreamOutcome> finish(QJsonArray payload, QString outputLanguage) override;
    void cancel() override;
    std::optional<qint64> readyAfter() const override;
    std::optional<StreamTimings> netTimings() const override { return std::nullopt; }
    std::optional<QString> confirmedOutputLanguage() const override;
    std::optional<QUuid> creditOperationID() const override { return operation_; }
    bool beginAutomaticDelivery() override;
    void completeAutomaticDelivery() override;

    const std::shared_ptr<CreditDeliveryJournal>& journal() const { return journal_; }
    // The sample limit the service admitted when it became ready; nothing before.
    std::optional<qint64> admittedSamples() const;

private:
    struct Command {
        enum class Kind { start, audio, marks, language, end, cancel } kind;
        QByteArray bytes;
        QJsonArray marks;
        QString lang;
    };

    CreditPointStream(const CreditRuntimeContext& context, const QString& outputLanguage, const QUuid& operation);
    // Points wake_ at a waiting finish's waker for as long as it waits.
    struct WakeHook {
        WakeHook(CreditPointStream& stream, StreamWake& waker);
        ~WakeHook();
        CreditPointStream& s;
    };
    bool queue(Command command);  // under lock_; false once the queue is closed
    void onHome(std::function<void(CreditPointStream&)> work);
    void run(const Command& command);  // the runner, on the network thread
    void runnerFailed();
    void onMessage(const QByteArray& message);
    void onLost();
    void handle(const QList<CreditOperationProgress::Action>& actions);
    void startPolling();
    static QCoro::Task<> poll(std::shared_ptr<CreditPointStream> self);
    QCoro::Task<bool> pollOnce();
    void wake();  // under lock_
    void failConnection();
    void warnIfRecording();
    void stopAtLimit();
    void sendCancel();
    void startLimitTimer();
    static QCoro::Task<StreamOutcome> waitForResult(std::shared_ptr<CreditPointStream> self, QJsonArray payload,
                                                    QString outputLanguage);
    StreamOutcome takeResult(const CreditDeliveryResult& result);

    mutable QMutex lock_;
    const CreditRuntimeContext context_;
    const QUuid operation_;
    QString vocab_;
    QStringList protectedVocab_;
    std::shared_ptr<CreditDeliveryJournal> journal_;
    std::unique_ptr<CreditDeliveryClient> client_;
    std::unique_ptr<CreditDeliveryRecovery> recovery_;  // used on the network thread only
    std::unique_ptr<CreditRecordingConnection> connection_;  // used on the network thread only
    QObject* home_ = nullptr;  // lives on the network thread; commands run in its event order

    QString selected_;
    QJsonArray latestMarks_;
    qint64 acceptedSamples_ = 0;
    bool ended_ = false;
    bool closed_ = false;
    bool queueClosed_ = false;
    bool runnerEnded_ = false;   // network thread only
    bool ready_ = false;
    std::optional<qint64> admittedSamples_;
    std::optional<qint64> readyTime_;
    std::optional<CreditDeliveryResult> result_;
    std::optional<QString> failure_;
    std::function<void(const QStringList&)> outputCallback_;
    bool listenerStopped_ = false;
    bool pollingStarted_ = false;
    bool pollerStopped_ = false;
    StreamWake* wake_ = nullptr;       // set while finish waits
    bool limitStopped_ = false;
    QElapsedTimer opened_;
};
