#include "shots/PrivacyPreparation.h"

#include "shots/PrivacyScanCancellation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPromise>
#include <gtest/gtest.h>
#include <qcoro/qcorofuture.h>

#include <memory>

namespace {
using Status = PrivacyPreparation::Status;

// An engine check the test ends by hand.
struct FakeEngine {
    QList<std::shared_ptr<QPromise<bool>>> pending;
    QList<std::shared_ptr<PrivacyScanCancellation>> tokens;

    QCoro::Task<bool> check(std::shared_ptr<PrivacyScanCancellation> token) {
        auto promise = std::make_shared<QPromise<bool>>();
        promise->start();
        pending.append(promise);
        tokens.append(token);
        const QFuture<bool> result = promise->future();
        co_return co_await result;
    }
    void end(bool passed) {
        auto p = pending.takeFirst();
        p->addResult(passed);
        p->finish();
    }
};

void spinUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class PrivacyPreparationTest : public ::testing::Test {
protected:
    PrivacyPreparation::Hooks hooks() {
        PrivacyPreparation::Hooks h;
        h.optIn = [this] { return optIn; };
        h.prepared = [this] { return prepared; };
        h.busy = [this] { return busy; };
        h.beginWork = [this] {
            ++working;
            return std::optional<QUuid>(QUuid::createUuid());
        };
        h.endWork = [this](const QUuid&) { --working; };
        h.check = [e = engine](std::shared_ptr<PrivacyScanCancellation> c) { return e->check(std::move(c)); };
        h.onWake = [this](std::function<void()> f) { wake = std::move(f); };
        h.journal = [this](const QString& line) { lines.append(line); };
        h.problem = [this] { return problem; };
        h.now = [this] { return now; };
        return h;
    }
    // Ends the running check and lets the warm-up take in its result.
    void end(PrivacyPreparation& p, bool passed) {
        engine->end(passed);
        spinUntil([&] { return !p.checking() && working == 0; });
    }

    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
    bool optIn = false, prepared = false, busy = false;
    int working = 0;
    std::function<void()> wake;
    QStringList lines;
    QString problem;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
};
}  // namespace

TEST_F(PrivacyPreparationTest, OffDoesNothingAndSwitchingOnChecksAtOnce) {
    PrivacyPreparation p(hooks());
    p.start();
    p.tick();
    EXPECT_EQ(p.status(), Status::disabled);
    EXPECT_TRUE(engine->pending.isEmpty());

    optIn = true;
    p.setEnabled(true);
    EXPECT_EQ(p.status(), Status::preparing);
    EXPECT_EQ(engine->pending.size(), 1);
    EXPECT_EQ(working, 1);  // an update waits for the check
    p.tick();
    EXPECT_EQ(engine->pending.size(), 1);  // one at a time

    end(p, true);
    EXPECT_EQ(p.status(), Status::ready);
    EXPECT_EQ(p.completedChecks(), 1);
    EXPECT_EQ(p.nextCheck(), now.addSecs(3600));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("Local privacy check ready (")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("s)"));
}

TEST_F(PrivacyPreparationTest, ReChecksAfterAnHourAfterAWakeAndWhenAScanFailed) {
    optIn = prepared = true;
    PrivacyPreparation p(hooks());
    p.start();  // on at launch: checks at once
    end(p, true);
    now = now.addSecs(3599);
    p.tick();
    EXPECT_TRUE(engine->pending.isEmpty());
    now = now.addSecs(1);
    p.tick();
    ASSERT_EQ(engine->pending.size(), 1);
    end(p, true);

    ASSERT_TRUE(wake);
    wake();
    ASSERT_EQ(engine->pending.size(), 1);
    end(p, true);

    // A scan failed or ran late meanwhile: the next idle tick proves the engine again.
    prepared = false;
    p.tick();
    EXPECT_EQ(engine->pending.size(), 1);
    EXPECT_EQ(p.status(), Status::preparing);
}

TEST_F(PrivacyPreparationTest, FailuresBackOffAndAPassResetsThem) {
    optIn = true;
    PrivacyPreparation p(hooks());
    p.start();
    for (int pause : {60, 300, 900, 1800, 1800}) {
        ASSERT_EQ(engine->pending.size(), 1);
        end(p, false);
        EXPECT_EQ(p.status(), Status::failed);
        EXPECT_EQ(p.nextCheck(), now.addSecs(pause));
        now = now.addSecs(pause - 1);
        p.tick();
        EXPECT_TRUE(engine->pending.isEmpty());
        now = now.addSecs(1);
        p.tick();
    }
    EXPECT_EQ(p.failures(), 5);
    EXPECT_TRUE(lines.last().startsWith("Local privacy check unavailable ("));
    EXPECT_TRUE(lines.last().endsWith("s)")) << lines.last().toStdString();
    // A model the engine cannot load is named; a pass says nothing of it.
    problem = "recognition model chi_sim cannot be loaded";
    end(p, false);
    EXPECT_TRUE(lines.last().endsWith("s): recognition model chi_sim cannot be loaded")) << lines.last().toStdString();
    now = now.addSecs(1800);
    p.tick();
    end(p, true);
    EXPECT_TRUE(lines.last().endsWith("s)")) << lines.last().toStdString();
    EXPECT_EQ(p.failures(), 0);
    EXPECT_EQ(p.completedChecks(), 7);
}

TEST_F(PrivacyPreparationTest, SwitchingOffCancelsTheRunningCheckAndIgnoresItsResult) {
    optIn = true;
    PrivacyPreparation p(hooks());
    p.start();
    ASSERT_EQ(engine->tokens.size(), 1);
    optIn = false;
    p.setEnabled(false);
    EXPECT_EQ(p.status(), Status::disabled);
    EXPECT_TRUE(engine->tokens[0]->isCancelled());
    engine->end(true);  // the late result
    spinUntil([&] { return working == 0; });
    EXPECT_EQ(working, 0);
    EXPECT_EQ(p.status(), Status::disabled);
    EXPECT_EQ(p.completedChecks(), 0);
    EXPECT_TRUE(lines.isEmpty());

    // Off and on again: the old check's result does not count for the new one.
    optIn = true;
    p.setEnabled(true);
    ASSERT_EQ(engine->pending.size(), 1);
    p.setEnabled(false);
    p.setEnabled(true);
    ASSERT_EQ(engine->pending.size(), 2);
    engine->end(false);  // the first, stale
    spinUntil([&] { return working == 1; });
    EXPECT_EQ(p.status(), Status::preparing);
    EXPECT_EQ(p.failures(), 0);
    end(p, true);
    EXPECT_EQ(p.status(), Status::ready);
    EXPECT_EQ(p.completedChecks(), 1);

    // Switched off elsewhere (prefs file): the next tick follows.
    optIn = false;
    p.tick();
    EXPECT_EQ(p.status(), Status::disabled);
}

TEST_F(PrivacyPreparationTest, WaitsWhileOtherWorkIsInFlight) {
    optIn = true;
    busy = true;
    PrivacyPreparation p(hooks());
    p.start();
    EXPECT_EQ(p.status(), Status::waiting);
    EXPECT_TRUE(engine->pending.isEmpty());
    busy = false;
    p.tick();
    ASSERT_EQ(engine->pending.size(), 1);
    end(p, true);
    // Ready stays ready while busy, even when a re-check is due.
    busy = true;
    now = now.addSecs(7200);
    p.tick();
    EXPECT_EQ(p.status(), Status::ready);
    EXPECT_TRUE(engine->pending.isEmpty());
}
