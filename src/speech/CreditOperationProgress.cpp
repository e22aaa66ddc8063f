/*
 * Judges the events of one operation and turns them into actions for the caller. receive checks
 * the operation id and the type, then passes the event to the handler for that type. Each handler
 * makes its checks before its first write, which is why a throw leaves the state as it was. The
 * order of events is kept through the fields: ready sets maxSamples, without which stopped
 * refuses, and stopped sets captureStopped, without which processing and available refuse.
 */
#include "speech/CreditOperationProgress.h"

#include "base/JsonNumber.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
using Stage = CreditOperationProgress::Stage;
using Action = CreditOperationProgress::Action;
// Five minutes at the 24000 samples a second that ready insists on: 300 × 24000.
constexpr qint64 kMaxSamples = 7200000;

void check(bool ok) {
    if (!ok) throw CreditOperationProgress::Problem();
}

std::optional<QUuid> uuidOf(const QJsonValue& v) {
    // QUuid::fromString also reads the form in braces, so it is this pattern that demands plain
    // hyphenated groups. Letters of either case pass.
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!v.isString() || !form.match(v.toString()).hasMatch()) return std::nullopt;
    return QUuid::fromString(v.toString());
}

// A JSON number read as a whole number; nothing for anything else.
std::optional<qint64> integer(const QJsonValue& v) { return JsonNumber::whole(v); }
}

const QStringList& CreditOperationProgress::outputLanguages() {
    static const QStringList codes{"zh-Hans", "zh-Hant", "en", "fr", "es", "de", "ja", "ko", "pt", "it"};
    return codes;
}

bool CreditOperationProgress::in(std::initializer_list<Stage> stages) const {
    for (Stage s : stages)
        if (phase.stage == s) return true;
    return false;
}

QList<Action> CreditOperationProgress::receive(const QJsonObject& event) {
    const QJsonValue op = event.value(QStringLiteral("operation_id"));
    // An id is optional here, but one that is present as a string must match. processing and
    // available demand it themselves, and ready checks the one inside credit.
    if (op.isString()) check(uuidOf(op) == operation);
    const QJsonValue type = event.value(QStringLiteral("type"));
    check(type.isString());
    const QString t = type.toString();
    if (t == QLatin1String("ready")) return ready(event);
    if (t == QLatin1String("output_language_ack")) {
        // An acknowledgement is checked and then changes nothing: no phase, no action.
        check(in({Stage::recording, Stage::processing, Stage::needsQuery}));
        check(outputLanguages().contains(event.value(QStringLiteral("output_lang")).toString()) &&
              event.value(QStringLiteral("output_lang")).isString());
        return {};
    }
    if (t == QLatin1String("recording_stopped")) return stopped(event);
    if (t == QLatin1String("processing")) return processing(event);
    if (t == QLatin1String("result_available")) return available(event);
    // An unknown type is an error, not something to skip.
    throw Problem();
}

QList<Action> CreditOperationProgress::ready(const QJsonObject& event) {
    // A second ready throws, since the first has moved the phase on.
    check(phase.stage == Stage::connecting);
    check(event.value(QStringLiteral("credit_metering_v1")) == QJsonValue(true) &&
          event.value(QStringLiteral("durable_delivery_v1")) == QJsonValue(true));
    const QJsonValue creditValue = event.value(QStringLiteral("credit"));
    check(creditValue.isObject());
    const QJsonObject credit = creditValue.toObject();
    check(uuidOf(credit.value(QStringLiteral("operation_id"))) == operation);
    check(integer(credit.value(QStringLiteral("audio_rate"))) == 24000);
    const auto cap = integer(credit.value(QStringLiteral("max_audio_samples")));
    // Zero is refused, so a recording phase has room for at least one sample.
    check(cap && *cap >= 1 && *cap <= kMaxSamples);
    maxSamples = *cap;
    phase = {Stage::recording, {}};
    return {};
}

QList<Action> CreditOperationProgress::stopped(const QJsonObject& event) {
    check(maxSamples.has_value());
    const auto n = integer(event.value(QStringLiteral("audio_samples")));
    check(n && *n >= 0 && *n <= *maxSamples);
    const QString reason = event.value(QStringLiteral("reason")).toString();
    check(event.value(QStringLiteral("reason")).isString() &&
          (reason == QLatin1String("user_end") || reason == QLatin1String("audio_limit") ||
           reason == QLatin1String("recording_deadline")));
    // A repeated report is accepted if its count agrees and does not stop the capture twice: 48000
    // after 48000 returns no action, 48001 throws.
    if (captureStopped) {
        check(stoppedSamples == n);
        return {};
    }
    check(in({Stage::recording, Stage::needsQuery}));
    captureStopped = true;
    stoppedSamples = *n;
    phase = {Stage::processing, {}};
    return {Action{Action::Kind::stopCapture}};
}

QList<Action> CreditOperationProgress::processing(const QJsonObject& event) {
    check(captureStopped);
    // processing may come repeatedly. Each one replaces the wait hint and asks for the display
    // again.
    check(in({Stage::processing, Stage::needsQuery}));
    check(event.value(QStringLiteral("operation_id")).isString());
    check(event.value(QStringLiteral("on_wait_timeout")) == QJsonValue(QStringLiteral("query_same_operation_do_not_resubmit")));
    const auto w = integer(event.value(QStringLiteral("wait_hint_seconds")));
    check(w && *w >= 1 && *w <= 120);
    waitSeconds = *w;
    phase = {Stage::processing, {}};
    return {Action{Action::Kind::showProcessing, *w}};
}

QList<Action> CreditOperationProgress::available(const QJsonObject& event) {
    check(captureStopped);
    check(event.value(QStringLiteral("operation_id")).isString());
    check(event.value(QStringLiteral("claim_required")) == QJsonValue(true));
    // The event announces a result and must not carry it; the text comes through the claim.
    check(!event.contains(QStringLiteral("raw")) && !event.contains(QStringLiteral("text")));
    const QJsonValue deliveryValue = event.value(QStringLiteral("delivery"));
    check(deliveryValue.isObject());
    const auto d = uuidOf(deliveryValue.toObject().value(QStringLiteral("delivery_id")));
    check(d.has_value());
    // The same delivery announced again yields no second claim. Another id while one is available
    // falls through to the phase check and throws. Once saved, further announcements are ignored.
    if (phase.stage == Stage::available && phase.delivery == *d) return {};
    if (phase.stage == Stage::saved) return {};
    check(in({Stage::processing, Stage::needsQuery}));
    phase = {Stage::available, *d};
    return {Action{Action::Kind::claim, 0, *d}};
}
