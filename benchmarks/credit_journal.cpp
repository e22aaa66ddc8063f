// The result journal's steps with their flushes to disk: each operation of one result's way (prepare,
// bind the delivery, save the claim reply, acknowledge, begin and complete the paste), timed one by
// one over fresh operations, with p50 and p99 of each and of beginPaste plus completePaste together.
#include "delivery/CreditDeliveryJournal.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
// Builds a claim reply as JSON and takes one journal in a temporary folder through a result's
// whole way, reading the clock between the steps. Each pass makes fresh operation and delivery
// ids, and the reply carries the same pair, so what is saved matches what was prepared and bound.
// The intervals gather in one list per step, and the percentiles are worked out after the loop.
// The reply's text is 400 copies of U+56FE, three bytes each in UTF-8, so it alone adds 1,200
// bytes to the body.
QByteArray reply(const QUuid& op, const QUuid& delivery) {
    const QString o = op.toString(QUuid::WithoutBraces), d = delivery.toString(QUuid::WithoutBraces);
    QJsonObject credit{{"ok", true}, {"operation_id", o}, {"state", "succeeded"}, {"delivery_id", d}};
    QJsonObject handout{{"delivery_id", d}, {"state", "claimed"}, {"payload_sha256", QString(64, 'a')}, {"recoverable", true}};
    QJsonObject r{{"type", "result"}, {"raw", "make the button blue"}, {"text", QString(400, QChar(0x56FE))},
                  {"audio_samples", 240000}, {"stop_reason", "user_end"}, {"output_lang", "en"},
                  {"output_status", "completed"}, {"usable", true}, {"credit", credit}, {"delivery", handout}};
    return QJsonDocument(r).toJson(QJsonDocument::Compact);
}

// Takes the list by value because sorting would reorder the caller's samples. With 300 samples, p
// = 0.99 gives index 297, the third largest; the cap keeps p = 1 inside the list, and an empty
// list gives 0.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

using Clock = std::chrono::steady_clock;
double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void journalSteps(benchmark::State& state) {
    QTemporaryDir dir;
    CreditDeliveryJournal journal(dir.path(), QStringLiteral("bench-account"));
    std::vector<double> prepare, bind, save, ack, paste;
    for (auto _ : state) {
        const QUuid op = QUuid::createUuid(), delivery = QUuid::createUuid();
        // Made before the first clock reading, so building the JSON counts in no step's figure,
        // though it does count in the benchmark's own time per iteration.
        const QByteArray body = reply(op, delivery);
        auto t0 = Clock::now();
        journal.prepareOperation(op, QStringLiteral("en"));
        auto t1 = Clock::now();
        journal.prepare(op, delivery);
        auto t2 = Clock::now();
        journal.save(body, op, delivery);
        auto t3 = Clock::now();
        journal.markAcknowledged(op);
        auto t4 = Clock::now();
        journal.beginPaste(op);
        journal.completePaste(op);
        auto t5 = Clock::now();
        prepare.push_back(ms(t0, t1));
        bind.push_back(ms(t1, t2));
        save.push_back(ms(t2, t3));
        ack.push_back(ms(t3, t4));
        // One sample spans both paste calls, so paste_p99_ms is a percentile of their sums, not a
        // sum of two percentiles.
        paste.push_back(ms(t4, t5));
    }
    state.counters["prepare_p50_ms"] = percentile(prepare, 0.5);
    state.counters["prepare_p99_ms"] = percentile(prepare, 0.99);
    state.counters["bind_p50_ms"] = percentile(bind, 0.5);
    state.counters["bind_p99_ms"] = percentile(bind, 0.99);
    state.counters["save_p50_ms"] = percentile(save, 0.5);
    state.counters["save_p99_ms"] = percentile(save, 0.99);
    state.counters["ack_p50_ms"] = percentile(ack, 0.5);
    state.counters["ack_p99_ms"] = percentile(ack, 0.99);
    state.counters["paste_p50_ms"] = percentile(paste, 0.5);
    state.counters["paste_p99_ms"] = percentile(paste, 0.99);
}
BENCHMARK(journalSteps)->Iterations(300)->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
