/*
 * Drives the client and the journal together to fetch a result that is not yet stored. resume()
 * prefers a stored result and otherwise asks the service, answering restored, pending or failed;
 * recover() does the claiming for both paths. Its order is what makes a restart possible: delivery
 * ID to disk, claim, reply to disk, acknowledge.
 */
#include "delivery/CreditDeliveryRecovery.h"

#include "base/KillPoint.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {
using Kind = CreditJournalProblem::Kind;

const QStringList& operationStates() {
    static const QStringList states{"held", "awaiting_resolution", "succeeded", "failed"};
    return states;
}

const QStringList& deliveryStates() {
    static const QStringList states{"ready", "claimed", "acked"};
    return states;
}

QString need(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString()) throw CreditDecodeError(std::string("missing ") + key);
    return v.toString();
}

QUuid needUuid(const QJsonObject& o, const char* key) {
    const auto id = creditUuid(need(o, key));
    if (!id) throw CreditDecodeError(std::string("not a UUID: ") + key);
    return *id;
}

bool needBool(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isBool()) throw CreditDecodeError(std::string("missing ") + key);
    return v.toBool();
}

// Removes the operation from the busy set on every way out.
struct Busy {
    QSet<QUuid>& set;
    QUuid id;
    ~Busy() { set.remove(id); }
};
}

// Checks presence and types only; resume() judges the state names. A "delivery" of null is an
// error, while a missing one is allowed.
CreditDeliveryRecovery::OperationStatus CreditDeliveryRecovery::OperationStatus::decode(const QByteArray& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject()) throw CreditDecodeError("status is not a JSON object");
    const QJsonObject o = doc.object();
    OperationStatus s;
    s.ok = needBool(o, "ok");
    s.operationID = needUuid(o, "operation_id");
    s.state = need(o, "state");
    if (o.contains(QStringLiteral("delivery"))) {
        const QJsonValue v = o.value(QStringLiteral("delivery"));
        if (!v.isObject()) throw CreditDecodeError("delivery is not an object");
        const QJsonObject d = v.toObject();
        s.delivery = Delivery{needUuid(d, "delivery_id"), need(d, "state"), needBool(d, "recoverable")};
    }
    return s;
}

CreditDeliveryRecovery::CreditDeliveryRecovery(CreditDeliveryClient client, std::shared_ptr<CreditDeliveryJournal> journal)
    : client_(std::move(client)), journal_(std::move(journal)) {}

QCoro::Task<CreditDeliveryRecovery::Resume> CreditDeliveryRecovery::resume(QUuid operation) {
    // With a result on disk no status is requested; recover() finds it again and only repeats the
    // acknowledgement.
    if (const auto stored = journal_->saved(operation)) {
        const CreditDeliveryResult result = co_await recover(operation, stored->delivery.deliveryID);
        co_return Resume{Outcome::restored, result};
    }
    // Makes sure an entry exists before the network is used; passing no language leaves one
    // already chosen untouched.
    journal_->prepareOperation(operation, std::nullopt);
    const OperationStatus status = OperationStatus::decode(co_await client_.request(operation));
    if (!status.ok || status.operationID != operation || !operationStates().contains(status.state))
        throw CreditJournalProblem(Kind::invalidResult);
    // True only when a delivery is present, which the dereferences further down rely on.
    const bool recoverable = status.delivery && status.delivery->recoverable;
    if (status.state == QLatin1String("failed")) {
        // A failed operation that still offers a result contradicts itself.
        if (recoverable) throw CreditJournalProblem(Kind::invalidResult);
        co_return Resume{Outcome::failed, std::nullopt};
    }
    // Covers "succeeded" without a claimable delivery as well as the unfinished states. The
    // delivery's state name is checked only after this.
    if (!recoverable) co_return Resume{Outcome::pending, std::nullopt};
    if (!deliveryStates().contains(status.delivery->state)) throw CreditJournalProblem(Kind::invalidResult);
    const CreditDeliveryResult result = co_await recover(operation, status.delivery->deliveryID);
    co_return Resume{Outcome::restored, result};
}

QCoro::Task<CreditDeliveryResult> CreditDeliveryRecovery::recover(QUuid operation, QUuid delivery) {
    // No suspension lies between this test and the insert, so two recoveries on the one thread
    // cannot both pass. The guard is made after the test; a refused call must not clear the first
    // one's mark.
    if (busy_.contains(operation)) throw CreditJournalProblem(Kind::busy);
    busy_.insert(operation);
    Busy guard{busy_, operation};
    // On disk before the claim, so a crash after claiming still leaves the delivery ID in the
    // entry.
    journal_->prepare(operation, delivery);
    std::optional<CreditDeliveryResult> result = journal_->saved(operation);
    if (!result) {
        const QByteArray reply = co_await client_.request(operation, QStringLiteral("claim"), delivery);
        KillPoint::at("claimReply");
        // Must stay ahead of the acknowledgement: if saving throws, the service is not told that
        // the result arrived.
        result = journal_->save(reply, operation, delivery);
    }
    co_await acknowledge(operation, delivery);
    co_return *result;
}

// Does not throw, so recover() returns the saved result even offline. The flag is set only after
// the service confirmed; until then recoverableOperations() keeps listing the operation.
QCoro::Task<> CreditDeliveryRecovery::acknowledge(QUuid operation, QUuid delivery) {
    // The result is already safe on disk: a failed acknowledgement is tried again at the next resume.
    try {
        co_await client_.acknowledge(operation, delivery);
        journal_->markAcknowledged(operation);
    } catch (...) {
    }
}
