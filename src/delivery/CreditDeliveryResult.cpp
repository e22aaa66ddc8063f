/*
 * Reads a claim reply in two stages and supplies the UUID helpers the other delivery code uses.
 * decode() settles shape and types and throws CreditDecodeError; validate() then holds the values
 * against the operation, delivery and language the caller expects and throws invalidResult.
 * sameContent() compares two replies that have passed both.
 */
#include "delivery/CreditDeliveryResult.h"

#include "base/JsonNumber.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
// Inclusive limit for audio_samples: 7200000 passes, 7200001 does not.
constexpr qint64 kMaxSamples = 7200000;

// Only an absent key is "missing" here; a null value gets through and fails in the caller's type
// check.
QJsonValue need(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined()) throw CreditDecodeError(std::string("missing ") + key);
    return v;
}

QString str(const QJsonObject& o, const char* key) {
    const QJsonValue v = need(o, key);
    if (!v.isString()) throw CreditDecodeError(std::string("not a string: ") + key);
    return v.toString();
}

bool boolean(const QJsonObject& o, const char* key) {
    const QJsonValue v = need(o, key);
    if (!v.isBool()) throw CreditDecodeError(std::string("not a boolean: ") + key);
    return v.toBool();
}

QUuid uuid(const QJsonObject& o, const char* key) {
    const auto id = creditUuid(str(o, key));
    if (!id) throw CreditDecodeError(std::string("not a UUID: ") + key);
    return *id;
}

QJsonObject object(const QJsonObject& o, const char* key) {
    const QJsonValue v = need(o, key);
    if (!v.isObject()) throw CreditDecodeError(std::string("not an object: ") + key);
    return v.toObject();
}

// Only an absent key gives an empty value. A key that is present with null or the wrong type still
// throws, through the reader passed in.
template <typename T, typename F>
std::optional<T> maybe(const QJsonObject& o, const char* key, F read) {
    if (!o.contains(QLatin1String(key))) return std::nullopt;
    return read(o, key);
}

void check(bool ok) {
    if (!ok) throw CreditJournalProblem(CreditJournalProblem::Kind::invalidResult);
}
}

const char* CreditJournalProblem::what() const noexcept {
    // There is no default case, so compilers that check enum switches can point out a newly added
    // kind.
    switch (kind) {
    case Kind::invalidResult: return "invalidResult";
    case Kind::identityConflict: return "identityConflict";
    case Kind::storageFailed: return "storageFailed";
    case Kind::pasteNeedsReview: return "pasteNeedsReview";
    case Kind::busy: return "busy";
    }
    return "?";
}

// Narrower than QUuid::fromString(), which also takes braces: only the bare 8-4-4-4-12 form
// passes, in either case.
std::optional<QUuid> creditUuid(const QString& s) {
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!form.match(s).hasMatch()) return std::nullopt;
    return QUuid::fromString(s);
}

// Entry file names and request URLs are built from this form. Changing its case would lose
// existing entries on a case-sensitive disk.
QString lowerUuid(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toLower(); }

CreditDeliveryResult CreditDeliveryResult::decode(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) throw CreditDecodeError("not a JSON object");
    const QJsonObject o = doc.object();
    CreditDeliveryResult r;
    r.type = str(o, "type");
    r.raw = str(o, "raw");
    r.text = str(o, "text");
    const auto samples = JsonNumber::whole(need(o, "audio_samples"));
    if (!samples) throw CreditDecodeError("audio_samples is not a whole number");
    r.audioSamples = *samples;
    r.stopReason = str(o, "stop_reason");
    r.outputLang = maybe<QString>(o, "output_lang", str);
    r.outputStatus = maybe<QString>(o, "output_status", str);
    r.usable = maybe<bool>(o, "usable", boolean);
    const QJsonObject credit = object(o, "credit");
    r.credit = {boolean(credit, "ok"), uuid(credit, "operation_id"), str(credit, "state"), uuid(credit, "delivery_id")};
    const QJsonObject delivery = object(o, "delivery");
    // Filled by position: state and digest are both strings, so swapping them would compile and
    // fail only in validate().
    r.delivery = {uuid(delivery, "delivery_id"), str(delivery, "state"), str(delivery, "payload_sha256"),
                  boolean(delivery, "recoverable")};
    return r;
}

void CreditDeliveryResult::validate(const QUuid& operation, const QUuid& deliveryID,
                                    const std::optional<QString>& expected) const {
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
    check(type == QLatin1String("result"));
    check(!text.isEmpty());
    check(credit.ok);
    check(credit.state == QLatin1String("succeeded"));
    check(credit.operationID == operation);
    // The reply names its delivery twice, under credit and under delivery, and both must be the
    // one claimed.
    check(credit.deliveryID == deliveryID);
    check(delivery.deliveryID == deliveryID);
    check(delivery.state == QLatin1String("claimed") || delivery.state == QLatin1String("acked"));
    check(delivery.recoverable);
    // Tests the form only: 64 hex digits in lower case.
    check(digest.match(delivery.payloadSHA256).hasMatch());
    check(audioSamples >= 0 && audioSamples <= kMaxSamples);
    // With no expected language, the three output fields may hold anything or be absent.
    if (!expected) return;
    // Compares optionals, so with "en" expected a reply without output_lang fails; likewise an
    // absent usable is not true.
    check(outputLang == expected);
    check(outputStatus == QStringLiteral("completed"));
    check(usable == true);
}

// Leaves out delivery.state, so a reply in state claimed and a later one in state acked count as
// the same result. The type and recoverable fields need no comparison, as validate() allows one
// value for each.
bool CreditDeliveryResult::sameContent(const CreditDeliveryResult& o) const {
    return raw == o.raw && text == o.text && audioSamples == o.audioSamples && stopReason == o.stopReason &&
           credit == o.credit && delivery.deliveryID == o.delivery.deliveryID &&
           delivery.payloadSHA256 == o.delivery.payloadSHA256 && outputLang == o.outputLang &&
           outputStatus == o.outputStatus && usable == o.usable;
}
