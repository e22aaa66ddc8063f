#pragma once
// The two live runs of the durable-operation check: minutes of synthetic speech streamed in real time
// through the recording connection itself (the native run) or through the capture's stream adapter
// (the adapter run), the result recovered, judged, and inserted into a private editor exactly once.
#include "delivery/CreditDeliveryClient.h"
#include "delivery/CreditDeliveryJournal.h"
#include "delivery/CreditDeliveryRecovery.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace CreditNativeCheck {
struct LiveInputs {
    QString directory;
    QString target;  // output language
    QString source;  // spoken language: chooses the speech file
    CreditDeliveryClient client;
    QString token;
    std::shared_ptr<CreditDeliveryJournal> journal;
    std::shared_ptr<CreditDeliveryRecovery> recovery;
    QString accountScope;
    QString journalRoot;
    int durationSeconds = 300;
};

// The native run's case with "passed" true, or {"source", "target", "passed": false, "failure_domain",
// "failure_code"} when it failed.
QCoro::Task<QJsonObject> live(LiveInputs in);
// The adapter run's case in every outcome: as far as it got, "passed" true only at the very end.
QCoro::Task<QJsonObject> liveAdapter(LiveInputs in);

// The PCM of the direction's speech file, which must hold exactly `bytes` of it. Read on a worker
// thread: the other direction's key press waits for its arming timer on the main loop meanwhile, and
// minutes of speech can take a busy machine more than that press's second to read.
QCoro::Task<QByteArray> readSpeech(QString directory, QString name, qint64 bytes);
// One line on standard output, flushed at once.
void say(const QString& line);
// The result put into a new, empty, never shown editor through the one-paste gate, a second recovery
// of the operation, and the gate asked again: throws failedResult unless the gate opened once and the
// editor holds exactly the text.
QCoro::Task<> deliverOnce(std::function<bool()> begin, std::function<void()> complete,
                          std::shared_ptr<CreditDeliveryRecovery> recovery, QUuid operation, QString text);
}
