// A marked capture that fails ends the agent's pending question at once with a failure, and (in an
// account test folder only) keeps its recording in the history without counting as a success.
#include "agent/AgentAsk.h"
#include "checks/reliability/ReliabilityRun.h"
#include "checks/reliability/Yield.h"
#include "history/PointHistory.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString keptName = QStringLiteral("failed marked capture retains its synthetic recording without marking success");

QCoro::Task<> pendingQuestion(ReliabilityRun& run) {
    AgentAsk& ask = AgentAsk::shared();
    auto question = ask.ask(QStringLiteral("synthetic question"), 10);
    const std::optional<qint64> id = co_await Yield::untilPending(ask);
    if (!id) {
        run.check(false, "synthetic AI request became pending");
        co_return;
    }
    run.check(ask.fail(*id), "failed marked capture completes the pending AI request");
    const AgentAsk::Outcome outcome = co_await question;
    run.check(outcome.kind == AgentAsk::Kind::failed, "failed marked capture is reported as an error");
}

// The last history line as an object; empty when it is not one.
QJsonObject lastLine(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (it->isEmpty()) continue;
        return QJsonDocument::fromJson(*it).object();
    }
    return {};
}

void keptRecording(ReliabilityRun& run, const QString& testDir) {
    const QString recording = testDir + "/synthetic-audio.caf";
    QFile audio(recording);
    if (!audio.open(QIODevice::WriteOnly | QIODevice::Truncate) || audio.write("synthetic audio") != 15 || !audio.flush())
        return run.check(false, keptName);
    audio.close();

    QJsonObject entry;
    entry.insert("raw", "");
    entry.insert("pasted", "");
    entry.insert("fallback", QStringLiteral("截图失败"));
    PointHistory::save(entry, recording);

    QFile history(PointHistory::file());
    if (!history.open(QIODevice::ReadOnly)) return run.check(false, keptName);
    const QJsonObject last = lastLine(history.readAll());
    const QJsonValue kept = last.value("audio");
    run.check(kept.isString() && QFile::exists(PointHistory::dir() + "/" + kept.toString()) &&
                  !PointHistory::isSuccessful(last),
              keptName);
}

}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> failedCapture(ReliabilityRun& run) {
    co_await pendingQuestion(run);
    if (run.testDir) keptRecording(run, *run.testDir);
}
}
