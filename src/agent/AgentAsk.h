#pragma once
#include <QByteArray>
#include <QObject>
#include <QPromise>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class CallCancel;

// The one question an agent may have waiting for the user. The user answers with their next capture;
// the question ends exactly once (answer, failure, time-out, or withdrawn when its agent has gone) and
// a second one is turned away while it waits. GUI thread only.
class AgentAsk : public QObject {
    Q_OBJECT
public:
    struct Answer {
        QByteArray image;  // the figure's PNG; empty when none
        QString text, raw;
        QByteArray marks;  // JSON array of mark objects
    };
    enum class Kind { answered, timedOut, busy, failed, withdrawn };
    struct Outcome {
        Kind kind = Kind::timedOut;
        Answer answer;
    };

    static AgentAsk& shared();

    // Shows the question with the trigger key to hold, then waits for the outcome. When `cancel` fires
    // while it waits, the question leaves the screen at once and the outcome is `withdrawn`.
    QCoro::Task<Outcome> ask(QString question, double timeoutSeconds, std::shared_ptr<CallCancel> cancel = {});
    // The waiting question's id, read once when a capture begins.
    std::optional<qint64> pendingID() const;
    // End the question `id` with the capture's answer or its failure; false when it is no longer
    // waiting (then nothing changes).
    bool answer(const Answer& answer, qint64 id);
    bool fail(qint64 id);

    // The key named in the toast: the first chosen trigger of fn, left Option, custom.
    static QString keyLabel();

private:
    void finish(Outcome outcome);

    std::shared_ptr<QPromise<Outcome>> pending_;
    qint64 token_ = 0;
};
