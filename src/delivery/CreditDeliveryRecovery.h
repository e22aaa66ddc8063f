#pragma once
// Brings a durable operation's result to the device when the recording socket cannot: asks for the
// operation's status, claims the result under the delivery the service names, stores it in the
// journal and only then acknowledges it, so a crash at any point loses nothing. Used from one thread
// (its maker's); a second recovery of an operation while one runs fails with `busy`.
#include "delivery/CreditDeliveryClient.h"
#include "delivery/CreditDeliveryJournal.h"

#include <QSet>

#include <memory>

class CreditDeliveryRecovery {
public:
    enum class Outcome { restored, pending, failed };
    struct Resume {
        Outcome outcome = Outcome::pending;
        std::optional<CreditDeliveryResult> result;  // with restored
    };
    struct OperationStatus {
        bool ok = false;
        QUuid operationID;
        QString state;
        struct Delivery {
            QUuid deliveryID;
            QString state;
            bool recoverable = false;
        };
        std::optional<Delivery> delivery;
        static OperationStatus decode(const QByteArray& json);  // throws CreditDecodeError
    };

    CreditDeliveryRecovery(CreditDeliveryClient client, std::shared_ptr<CreditDeliveryJournal> journal);

    // The caller keeps the recovery alive until the task ends.
    QCoro::Task<Resume> resume(QUuid operation);
    QCoro::Task<CreditDeliveryResult> recover(QUuid operation, QUuid delivery);

    const std::shared_ptr<CreditDeliveryJournal>& journal() const { return journal_; }
    const CreditDeliveryClient& client() const { return client_; }

private:
    QCoro::Task<> acknowledge(QUuid operation, QUuid delivery);

    CreditDeliveryClient client_;
    std::shared_ptr<CreditDeliveryJournal> journal_;
    QSet<QUuid> busy_;
};
