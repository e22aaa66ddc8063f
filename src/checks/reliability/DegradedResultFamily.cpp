// A cloud result whose clean-up failed still delivers the recognised speech with its marker, a blank
// one is never a result; the diagnostics document holds the eight approved fields and nothing else.
#include "checks/reliability/ReliabilityRun.h"
#include "speech/CloudStream.h"
#include "updates/SupportDiagnostics.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

void degradedResult(ReliabilityRun& run) {
    const QString speech = QStringLiteral("Synthetic unprocessed speech.");
    QJsonObject degraded;
    degraded.insert("type", "result");
    degraded.insert("raw", speech);
    degraded.insert("text", speech);
    degraded.insert("degraded", QStringLiteral("整理失败, text 是识别原文"));
    const StreamOutcome out = CloudStream::decodeResult(degraded, std::nullopt);
    // A rejected payload is reported under its own check name, which tells a dropped result from
    // one that arrived without its speech or marker.
    if (out.ok)
        run.check(out.degraded && out.raw == speech && out.text == speech,
                  "degraded payload preserves original speech and failure marker");
    else
        run.check(false, "degraded payload remains a delivered original result");

    // Two spaces rather than an empty string, so a decoder that tested only for zero length would
    // fail this check.
    QJsonObject empty;
    empty.insert("text", "  ");
    empty.insert("degraded", true);
    run.check(!CloudStream::decodeResult(empty, std::nullopt).ok, "empty degraded payload is not presented as a result");
}

void diagnostics(ReliabilityRun& run) {
    SupportDiagnostics fixture;
    fixture.appVersion = fixture.appBuild = fixture.macOSVersion = fixture.architecture = QStringLiteral("test");
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(fixture.json().toUtf8(), &error);
    // doc.object() is empty for anything but an object, so the comparison below would fail without
    // showing that the encoding was at fault.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return run.check(false, "diagnostic export encodes a reviewable document");
    const QStringList keys = doc.object().keys();
    const QSet<QString> approved{"appVersion",       "appBuild",
                                 "macOSVersion",     "architecture",
                                 "networkOnline",    "accessibilityAllowed",
                                 "screenRecordingAllowed", "microphoneAllowed"};
    // Set equality fails on a missing field as well as on an extra one; only top-level keys are
    // compared, not their values.
    run.check(QSet<QString>(keys.begin(), keys.end()) == approved, "diagnostic export contains only approved metadata fields");
}

}  // namespace

namespace ReliabilityFamilies {
// The leading :: reaches the plain function in the unnamed namespace; unqualified, the name would
// find this coroutine and call it again.
QCoro::Task<> degradedResult(ReliabilityRun& run) {
    ::degradedResult(run);
    diagnostics(run);
    co_return;
}
}
