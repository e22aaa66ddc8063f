// The claim result check: the rules that decide whether a claimed result belongs to the operation and
// delivery asked for, and which fields count as its content.
#include "delivery/CreditDeliveryResult.h"
#include "delivery/CreditFixture.h"

#include <gtest/gtest.h>

using namespace CreditFixture;

namespace {
// Both ids are made once per run and shared by the tests below; nothing is stored under them.
const QUuid op = QUuid::createUuid();
const QUuid dl = QUuid::createUuid();

// Decodes the body and validates it against the shared ids. Only a CreditJournalProblem counts as
// a refusal, and its kind must be invalidResult; any other exception fails the test, so a body
// that cannot be decoded is not mistaken for one that was refused. Without a language the output
// fields go unchecked.
bool passes(const QByteArray& body, std::optional<QString> lang = std::nullopt) {
    try {
        CreditDeliveryResult::decode(body).validate(op, dl, lang);
        return true;
    } catch (const CreditJournalProblem& p) {
        EXPECT_EQ(p.kind, CreditJournalProblem::Kind::invalidResult);
        return false;
    }
}
}

TEST(CreditDeliveryResult, AcceptsTheServicesReplyInEitherCaseOfItsIds) {
    // The fixture writes ids in upper case; the second body has a lower-case id in the receipt and
    // a delivery already acknowledged. Both claimed and acked are accepted states.
    EXPECT_TRUE(passes(bytes(reply(op, dl)), QStringLiteral("en")));
    EXPECT_TRUE(passes(edited(op, dl, [](QJsonObject& o) {
        setIn(o, "credit", "operation_id", lowerUuid(op));
        setIn(o, "delivery", "state", "acked");
    })));
}

TEST(CreditDeliveryResult, RefusesResultsThatAreNotThisOperationsOrIncomplete) {
    struct Case {
        const char* name;
        std::function<void(QJsonObject&)> edit;
    };
    // Each row spoils one field of a reply that otherwise passes, so a failure points at the rule
    // named in the row. The bodies still decode; it is validation that refuses them.
    const std::vector<Case> cases{
        {"type", [](QJsonObject& o) { o["type"] = "partial"; }},
        {"empty text", [](QJsonObject& o) { o["text"] = ""; }},
        {"receipt not ok", [](QJsonObject& o) { setIn(o, "credit", "ok", false); }},
        {"receipt state", [](QJsonObject& o) { setIn(o, "credit", "state", "held"); }},
        {"other operation", [](QJsonObject& o) { setIn(o, "credit", "operation_id", upper(QUuid::createUuid())); }},
        {"receipt delivery", [](QJsonObject& o) { setIn(o, "credit", "delivery_id", upper(QUuid::createUuid())); }},
        {"delivery id", [](QJsonObject& o) { setIn(o, "delivery", "delivery_id", upper(QUuid::createUuid())); }},
        {"delivery still ready", [](QJsonObject& o) { setIn(o, "delivery", "state", "ready"); }},
        {"not recoverable", [](QJsonObject& o) { setIn(o, "delivery", "recoverable", false); }},
        {"upper-case digest", [](QJsonObject& o) { setIn(o, "delivery", "payload_sha256", QString(64, 'A')); }},
        {"short digest", [](QJsonObject& o) { setIn(o, "delivery", "payload_sha256", QString(63, 'a')); }},
        {"negative samples", [](QJsonObject& o) { o["audio_samples"] = -1; }},
        {"samples over the cap", [](QJsonObject& o) { o["audio_samples"] = 7200001; }},
    };
    for (const Case& c : cases) EXPECT_FALSE(passes(edited(op, dl, c.edit))) << c.name;
    // The near side of two limits: only empty text is refused, not a blank, and 7200000 samples
    // are still allowed where 7200001 are not.
    EXPECT_TRUE(passes(edited(op, dl, [](QJsonObject& o) { o["text"] = " "; }))) << "blank text passes the check";
    EXPECT_TRUE(passes(edited(op, dl, [](QJsonObject& o) { o["audio_samples"] = 7200000; })));
}

TEST(CreditDeliveryResult, ChecksTheOutputFieldsOnlyWhenALanguageIsExpected) {
    // output_status and usable may be absent when decoding, and their absence matters only once a
    // language is expected. "EN" does not match "en": unlike the ids, the language is compared
    // with case.
    const QByteArray noStatus = edited(op, dl, [](QJsonObject& o) { o.remove("output_status"); });
    const QByteArray noUsable = edited(op, dl, [](QJsonObject& o) { o.remove("usable"); });
    const QByteArray upperLang = edited(op, dl, [](QJsonObject& o) { o["output_lang"] = "EN"; });
    for (const QByteArray& body : {noStatus, noUsable, upperLang}) {
        EXPECT_FALSE(passes(body, QStringLiteral("en")));
        EXPECT_TRUE(passes(body));
    }
}

TEST(CreditDeliveryResult, DecodingRefusesMissingKeysAndWrongTypes) {
    // These keys must be present for decoding itself, before any rule is applied.
    for (const char* key : {"raw", "credit", "delivery", "stop_reason"}) {
        QJsonObject o = reply(op, dl);
        o.remove(QLatin1String(key));
        EXPECT_THROW(CreditDeliveryResult::decode(bytes(o)), CreditDecodeError) << key;
    }
    // usable may be missing, as above, but if present it must be a boolean. The next body is valid
    // JSON, but an array instead of an object.
    EXPECT_THROW(CreditDeliveryResult::decode(edited(op, dl, [](QJsonObject& o) { o["usable"] = "yes"; })), CreditDecodeError);
    EXPECT_THROW(CreditDeliveryResult::decode("[]"), CreditDecodeError);
}

TEST(CreditDeliveryResult, SameContentIgnoresTheDeliveryStateButEqualityDoesNot) {
    // The same result can be read once as claimed and again as acked. sameContent treats the two
    // as one result, while a different text makes them differ.
    const auto claimed = CreditDeliveryResult::decode(bytes(reply(op, dl)));
    const auto acked = CreditDeliveryResult::decode(edited(op, dl, [](QJsonObject& o) { setIn(o, "delivery", "state", "acked"); }));
    EXPECT_TRUE(claimed.sameContent(acked));
    EXPECT_FALSE(claimed == acked);
    const auto other = CreditDeliveryResult::decode(edited(op, dl, [](QJsonObject& o) { o["text"] = "другое"; }));
    EXPECT_FALSE(claimed.sameContent(other));
}
