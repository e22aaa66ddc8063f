// A durable result recovered after its capture was recorded as pending turns that one pending line
// into a successful one, restores the translation flag the capture asked for and drops the pending
// failure; recovering it again changes nothing, so the use is never counted twice. Runs only in an
// account test folder (the history lies inside it).
#include "checks/reliability/ReliabilityRun.h"
#include "delivery/CreditDeliveryResult.h"
#include "history/PointHistory.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace {
const QString failedName = QStringLiteral("recovered result history reconciliation");

QJsonObject claimFixture(const QString& op, const QString& delivery) {
    QJsonObject credit;
    credit.insert("ok", true);
    credit.insert("operation_id", op);
    credit.insert("state", "succeeded");
    credit.insert("delivery_id", delivery);
    QJsonObject handout;
    handout.insert("delivery_id", delivery);
    handout.insert("state", "claimed");
    handout.insert("payload_sha256", QString(64, 'a'));
    handout.insert("recoverable", true);
    QJsonObject o;
    o.insert("type", "result");
    o.insert("raw", "Synthetic recovered source");
    o.insert("text", "Synthetic recovered text");
    o.insert("audio_samples", 240000);
    o.insert("stop_reason", "user_end");
    o.insert("output_lang", "en");
    o.insert("output_status", "completed");
    o.insert("usable", true);
    o.insert("credit", credit);
    o.insert("delivery", handout);
    return o;
}

// The history lines of one operation; nothing when the file cannot be read.
std::optional<QList<QJsonObject>> linesOf(const QString& op) {
    QFile file(PointHistory::file());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QList<QJsonObject> out;
    for (const QByteArray& piece : file.readAll().split('\n')) {
        if (piece.isEmpty()) continue;
        const QJsonDocument doc = QJsonDocument::fromJson(piece);
        if (doc.isObject() && doc.object().value("credit_operation_id") == QJsonValue(op)) out << doc.object();
    }
    return out;
}

void reconcile(ReliabilityRun& run) {
    const QUuid id = QUuid::createUuid();
    const QString upper = id.toString(QUuid::WithoutBraces).toUpper();
    const QString lower = upper.toLower();
    std::optional<CreditDeliveryResult> result;
    try {
        result = CreditDeliveryResult::decode(QJsonDocument(claimFixture(upper, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())).toJson());
    } catch (...) {
        return run.check(false, failedName);
    }

    QJsonObject pending;
    pending.insert("raw", "");
    pending.insert("pasted", "");
    pending.insert("fallback", "credit_result_pending");
    pending.insert("credit_operation_id", lower);
    pending.insert("translation_requested", true);
    PointHistory::save(pending);

    // The claim result names the operation in upper case, the pending line in lower case.
    const PointHistory::CreditResult recovered{result->credit.operationID.toString(QUuid::WithoutBraces).toUpper(),
                                               result->raw, result->text, result->audioSamples};
    for (int round = 0; round < 2; ++round)
        if (PointHistory::completeCreditResult(recovered).problem != PointHistory::Problem::none)
            return run.check(false, failedName);

    const std::optional<QList<QJsonObject>> lines = linesOf(lower);
    if (!lines) return run.check(false, failedName);
    run.check(lines->size() == 1 && PointHistory::isSuccessful(lines->first()),
              QStringLiteral("recovered result updates one pending history item without duplicate successful uses"));
    run.check(!lines->isEmpty() && lines->first().value("translated") == QJsonValue(true) &&
                  !lines->first().contains("fallback"),
              QStringLiteral("recovery restores the translation statistic and removes the pending failure flag"));
}
}

namespace ReliabilityFamilies {
QCoro::Task<> recoveredResult(ReliabilityRun& run) {
    if (run.testDir) reconcile(run);
    co_return;
}
}
