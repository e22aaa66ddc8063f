// The durable operation's progress machine: which service events are allowed when, what each asks
// the device to do, and that a bad event changes nothing.
#include "speech/CreditOperationProgress.h"

#include <gtest/gtest.h>

namespace {
using Stage = CreditOperationProgress::Stage;
using Action = CreditOperationProgress::Action;
using K = Action::Kind;

// One operation serves the whole file: the machine is built with op, and the events that name an
// operation carry opText, the same id without braces.
const QUuid op = QUuid::createUuid();
const QString opText = op.toString(QUuid::WithoutBraces);

// The default cap is the largest one accepted, 7200000 samples or 300 seconds at 24000 a second;
// 7200001 is refused below. The id stands only inside "credit", so tests that need one at the top
// level add it through with().
QJsonObject ready(qint64 cap = 7200000) {
    return {{"type", "ready"},
            {"credit_metering_v1", true},
            {"durable_delivery_v1", true},
            {"credit", QJsonObject{{"operation_id", opText}, {"audio_rate", 24000}, {"max_audio_samples", cap}}}};
}
// This event names no operation and is accepted without one; the sample count is what tells a
// repeat from a contradiction.
QJsonObject stopped(qint64 n, const char* reason = "user_end") {
    return {{"type", "recording_stopped"}, {"audio_samples", n}, {"reason", reason}};
}
// The wait hint is accepted from 1 to 120 seconds: the tests refuse 0 and 121 and take 120.
QJsonObject processing(qint64 wait = 10) {
    return {{"type", "processing"},
            {"operation_id", opText},
            {"on_wait_timeout", "query_same_operation_do_not_resubmit"},
            {"wait_hint_seconds", wait}};
}
QJsonObject available(const QUuid& d) {
    return {{"type", "result_available"},
            {"operation_id", opText},
            {"claim_required", true},
            {"delivery", QJsonObject{{"delivery_id", d.toString(QUuid::WithoutBraces)}}}};
}
QList<Action> one(Action a) { return {a}; }

// Works on its own copy and replaces the key if it is there, so the result differs from a valid
// event in one field and a refusal can only come from that field.
QJsonObject with(QJsonObject o, const char* key, const QJsonValue& v) {
    o.insert(QLatin1String(key), v);
    return o;
}

// True only when receive() throws Problem, and then the phase and the stop flag must be as before.
// An event that is accepted returns false and has already moved p on.
bool refused(CreditOperationProgress& p, const QJsonObject& event) {
    const auto before = p.phase;
    const auto stoppedBefore = p.captureStopped;
    try {
        p.receive(event);
    } catch (const CreditOperationProgress::Problem&) {
        EXPECT_TRUE(p.phase == before);
        EXPECT_EQ(p.captureStopped, stoppedBefore);
        return true;
    }
    return false;
}
}

TEST(CreditOperationProgress, TheNormalCourseAsksToStopShowAndClaimOnce) {
    CreditOperationProgress p(op);
    EXPECT_TRUE(p.receive(ready(240000)).isEmpty());
    EXPECT_EQ(p.maxSamples, 240000);
    EXPECT_TRUE(p.receive({{"type", "output_language_ack"}, {"output_lang", "fr"}}).isEmpty());
    EXPECT_EQ(p.receive(stopped(1000)), one(Action{K::stopCapture}));
    EXPECT_TRUE(p.receive(stopped(1000)).isEmpty()) << "a repeated stop is no second stop";
    EXPECT_EQ(p.receive(processing(120)), one(Action{K::showProcessing, 120}));
    // Unlike a repeated stop, a repeated "processing" asks for something again, since it may bring
    // a new wait hint.
    EXPECT_EQ(p.receive(processing(5)), one(Action{K::showProcessing, 5}));
    const QUuid d = QUuid::createUuid();
    EXPECT_EQ(p.receive(available(d)), one(Action{K::claim, 0, d}));
    EXPECT_TRUE(p.receive(available(d)).isEmpty()) << "a repeated result is no second claim";
    // A second delivery id after the first claim contradicts it, so it is refused and not ignored
    // like the repeat above.
    EXPECT_TRUE(refused(p, available(QUuid::createUuid())));
}

TEST(CreditOperationProgress, RefusesEventsOutOfOrderOrMalformed) {
    CreditOperationProgress fresh(op);
    struct Case {
        const char* name;
        QJsonObject event;
    };
    const std::vector<Case> beforeReady{
        {"stop before ready", stopped(0)},
        {"ack while connecting", {{"type", "output_language_ack"}, {"output_lang", "en"}}},
        {"error report", {{"type", "error"}, {"reason", "x"}}},
        {"no type", {{"operation_id", opText}}},
        {"other operation", with(ready(), "operation_id", QUuid::createUuid().toString(QUuid::WithoutBraces))},
        {"operation that is no UUID", with(ready(), "operation_id", "abc")},
        {"audio rate", with(ready(), "credit", QJsonObject{{"operation_id", opText}, {"audio_rate", 16000}, {"max_audio_samples", 1}})},
        {"cap zero", ready(0)},
        {"cap over", ready(7200001)},
        {"no credit", with(ready(), "credit", QJsonValue())},
        {"credit without operation", with(ready(), "credit", QJsonObject{{"audio_rate", 24000}, {"max_audio_samples", 1}})},
        {"metering not true", with(ready(), "credit_metering_v1", "true")},
    };
    // One machine takes the whole list because a refusal leaves it unchanged; a case wrongly
    // accepted would also upset the cases after it.
    for (const Case& c : beforeReady) EXPECT_TRUE(refused(fresh, c.event)) << c.name;
    // This accepted event moves the machine on to recording with the default cap, which the next
    // list relies on: its stop at 7200001 is one sample over.
    EXPECT_TRUE(fresh.receive(with(ready(), "operation_id", opText.toUpper())).isEmpty()) << "the id is compared as a UUID";

    const std::vector<Case> recording{
        {"second ready", ready()},
        {"processing before the stop", processing()},
        {"result before the stop", available(QUuid::createUuid())},
        {"stop above the cap", stopped(7200001)},
        {"negative stop", stopped(-1)},
        {"unknown reason", stopped(10, "timeout")},
        {"ack of system", {{"type", "output_language_ack"}, {"output_lang", "system"}}},
        {"ack in upper case", {{"type", "output_language_ack"}, {"output_lang", "EN"}}},
    };
    for (const Case& c : recording) EXPECT_TRUE(refused(fresh, c.event)) << c.name;

    // The stop fixes the count at 10, so the 11 in the next list is a contradiction and not a
    // repeat.
    fresh.receive(stopped(10));
    // The list's own name hides the helper already inside its initializer, hence ::stopped there.
    const std::vector<Case> stopped{
        {"stop with another count", ::stopped(11)},
        {"wait 0", processing(0)},
        {"wait 121", processing(121)},
        {"processing without operation", [] { auto o = processing(); o.remove("operation_id"); return o; }()},
        {"result carrying text", with(available(QUuid::createUuid()), "text", "hello")},
        {"result carrying raw", with(available(QUuid::createUuid()), "raw", "hello")},
        {"claim not required", with(available(QUuid::createUuid()), "claim_required", false)},
    };
    for (const Case& c : stopped) EXPECT_TRUE(refused(fresh, c.event)) << c.name;
    // No "processing" event has been accepted by now: the stop alone brought the machine to this
    // stage, and the refusals left it there.
    EXPECT_EQ(fresh.phase.stage, Stage::processing);
}
