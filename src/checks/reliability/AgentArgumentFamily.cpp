// Three small rules: agent tool arguments, what counts as a first successful capture, and which
// cloud results are marked degraded.
#include "agent/AgentTools.h"
#include "checks/reliability/ReliabilityRun.h"
#include "history/PointHistory.h"
#include "speech/CloudStream.h"

#include <QJsonObject>
#include <QJsonValue>

namespace {

bool rejects(const char* tool, const char* key, const QJsonValue& value) {
    QJsonObject args;
    args.insert(QLatin1String(key), value);
    return AgentTools::validationError(QLatin1String(tool), args).has_value();
}

void toolArguments(ReliabilityRun& run) {
    // A Boolean or a text "1" is no capture index, although either could be read as 1.
    const QList<QJsonValue> malformed{0, -1, 21, 1.5, true, QStringLiteral("1")};
    for (const QJsonValue& value : malformed) {
        run.check(rejects("duzivo_capture", "capture", value), "reject malformed capture index");
        run.check(rejects("duzivo_compare", "capture", value), "reject malformed capture index");
    }
    for (int value : {1, 20}) run.check(!rejects("duzivo_capture", "capture", value), "accept capture boundary");
    run.check(rejects("duzivo_latest", "count", 0), "reject count zero");
    run.check(rejects("duzivo_ask_user", "timeout_seconds", 601), "reject excessive timeout");
    run.check(rejects("duzivo_capture", "marks", QStringLiteral("yes")), "reject non-boolean marks");
}

QJsonObject entry(const QString& raw, const QString& pasted) {
    QJsonObject e;
    e.insert("raw", raw);
    e.insert("pasted", pasted);
    return e;
}

void onboardingSuccess(ReliabilityRun& run) {
    run.check(!PointHistory::isSuccessful(QJsonObject()), "empty history is not onboarding success");
    run.check(!PointHistory::isSuccessful(entry("hello", "")), "failed delivery is not onboarding success");
    QJsonObject fallback = entry("hello", "hello");
    fallback.insert("fallback", "timeout");
    run.check(!PointHistory::isSuccessful(fallback), "fallback is not onboarding success");
    run.check(PointHistory::isSuccessful(entry("hello", "Hello.")), "completed result is onboarding success");
}

void degradation(ReliabilityRun& run) {
    run.check(CloudStream::isDegraded(QStringLiteral("AI processing failed")), "string degradation is recognized");
    run.check(CloudStream::isDegraded(true), "boolean degradation is recognized");
    run.check(!CloudStream::isDegraded(false) && !CloudStream::isDegraded(QJsonValue(QJsonValue::Undefined)),
              "normal result remains normal");
}

}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> agentArguments(ReliabilityRun& run) {
    toolArguments(run);
    onboardingSuccess(run);
    degradation(run);
    co_return;
}
}
