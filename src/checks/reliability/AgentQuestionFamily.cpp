// Where an earlier capture's screen image is found (never in what the user said), and the agent
// question: an unanswered one times out, a late answer for it cannot touch the next, the next takes
// its own answer.
#include "agent/AgentAsk.h"
#include "agent/AgentRecord.h"
#include "checks/reliability/ReliabilityRun.h"
#include "checks/reliability/Yield.h"
#include "history/PointHistory.h"

#include <QFileInfo>
#include <QJsonArray>

namespace {

QJsonObject spotRecord() {
    QJsonObject r;
    r.insert("screen_pt", QJsonArray{1200, 800});
    r.insert("crop", QJsonArray{0, 0, 400, 200});
    r.insert("scale", 2.0);
    // Through QJsonValue: clang reads a braced array of one braced array as a copy of the inner one.
    r.insert("pts", QJsonArray{QJsonValue(QJsonArray{1, 10, 10, 50, 50})});
    r.insert("raw", "Synthetic speech");
    r.insert("raw_image", "raw/before.png");
    return r;
}

bool imageNamed(const QJsonObject& record, const QString& name) {
    const auto spot = AgentRecord::Spot::from(record, PointHistory::dir());
    return spot && spot->rawPath && QFileInfo(*spot->rawPath).fileName() == name;
}

void spots(ReliabilityRun& run) {
    QJsonObject record = spotRecord();
    run.check(imageNamed(record, "before.png"), "before image does not collide with speech");
    record.remove("raw_image");
    const auto spoken = AgentRecord::Spot::from(record, PointHistory::dir());
    run.check(!spoken || !spoken->rawPath, "speech is never treated as a file path");
    record.insert("raw", "raw/legacy.png");
    run.check(imageNamed(record, "legacy.png"), "legacy image path remains compatible");
}

AgentAsk::Answer syntheticAnswer() {
    AgentAsk::Answer answer;
    answer.text = answer.raw = QStringLiteral("Synthetic answer");
    return answer;
}

QCoro::Task<> race(ReliabilityRun& run) {
    AgentAsk& ask = AgentAsk::shared();
    auto questionA = ask.ask(QStringLiteral("Synthetic A"), 0.05);
    const std::optional<qint64> idA = co_await Yield::untilPending(ask);
    const AgentAsk::Outcome outcomeA = co_await questionA;
    run.check(idA && outcomeA.kind == AgentAsk::Kind::timedOut, "question A times out");

    auto questionB = ask.ask(QStringLiteral("Synthetic B"), 10);
    const std::optional<qint64> idB = co_await Yield::untilPending(ask);
    const AgentAsk::Answer answer = syntheticAnswer();
    run.check(idA && idB && !ask.answer(answer, *idA), "late A cannot answer B");
    run.check(idB && ask.pendingID() == idB, "question B survives stale answer");
    run.check(idB && ask.answer(answer, *idB), "B accepts its own answer");
    // Without B pending nothing ends it but its own 10 s time-out, which still ends the wait.
    const AgentAsk::Outcome outcomeB = co_await questionB;
    run.check(outcomeB.kind == AgentAsk::Kind::answered, "B receives result");
}

}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> agentQuestion(ReliabilityRun& run) {
    spots(run);
    co_await race(run);
}
}
