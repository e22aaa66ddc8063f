/*
 * Runs the reliability runner on tiny made-up families, each a coroutine that passes, fails,
 * breaks its fixture block or changes a preference. runOf collects the printed lines and the
 * totals, so a test can compare the whole report. What matters is that one failure neither stops
 * the later families nor goes missing from the result, and that the block's folder and the masking
 * preference are cleaned up afterwards.
 */
#include "checks/ReliabilityCheck.h"

#include "base/Prefs.h"
#include "checks/reliability/ReliabilityRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {

QCoro::Task<> passTwo(ReliabilityRun& run) {
    run.check(true, "first rule");
    run.check(true, "second rule");
    co_return;
}
QCoro::Task<> failOne(ReliabilityRun& run) {
    run.check(false, "broken rule");
    co_return;
}
// Remembered outside the run, because the block is gone by the time the test asks whether its
// folder was removed.
QString lastBlockFolder;
QCoro::Task<> blockStep(ReliabilityRun& run) {
    if (run.block) lastBlockFolder = run.block->folder();
    run.check(run.block && QDir(run.block->folder()).exists(), "block folder exists");
    co_return;
}
// Uses run.block without a check, so it may only be listed with the inFixtureBlock place.
QCoro::Task<> blockBreaks(ReliabilityRun& run) {
    run.check(true, "before the broken step");
    run.block->fail("The file “x” couldn’t be opened.");
    co_return;
}
// Leaves the preference on deliberately; putting it back is the runner's job.
QCoro::Task<> optInOn(ReliabilityRun&) {
    Prefs::setRedactSecrets(true);
    co_return;
}

// Runs the families and gives back status, lines and the folder the block had.
struct Outcome {
    bool ok = false;
    QStringList lines;
    qint64 passed = 0, total = 0;
};
Outcome runOf(const QList<Family>& families) {
    Outcome out;
    Reporter reporter([&out](const QString& line) { out.lines << line; });
    out.ok = QCoro::waitFor(ReliabilityCheck::run(families, reporter, std::nullopt));
    out.passed = reporter.passed();
    out.total = reporter.total();
    return out;
}

class ReliabilityCheckTest : public ::testing::Test {
protected:
    // Each test opens its own new preferences file, so the masking key starts out absent.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        Prefs::store().open(home.path() + "/prefs.json");
    }
    QTemporaryDir home;
};

TEST_F(ReliabilityCheckTest, OneFailingFamilyFailsTheRunAndTheSummaryIsLast) {
    const QList<Family> families = {{passTwo}, {failOne}, {passTwo}};
    const Outcome out = runOf(families);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.total, 5);
    // The families give 2, 1 and 2 checks, five in all, and only the middle one fails. The last
    // family still reports after it.
    EXPECT_EQ(out.passed, out.total - 1);
    EXPECT_EQ(out.lines,
              (QStringList{"PASS first rule", "PASS second rule", "FAIL broken rule", "PASS first rule",
                           "PASS second rule", "Reliability checks: 4/5 passed"}));

    const Outcome clean = runOf({{passTwo}});
    EXPECT_TRUE(clean.ok);
    EXPECT_EQ(clean.lines.last(), "Reliability checks: 2/2 passed");
}

TEST_F(ReliabilityCheckTest, BlockErrorEndsTheBlockWithOneLineAndTheRunGoesOn) {
    using P = Family::Place;
    const QList<Family> families = {{blockStep, P::inFixtureBlock}, {blockBreaks, P::inFixtureBlock},
                                    {blockStep, P::inFixtureBlock}, {passTwo, P::alone}};
    const Outcome out = runOf(families);
    EXPECT_FALSE(out.ok);
    // The second blockStep leaves no line: the error ended the block before its turn. The error
    // itself counts as one failed check, which makes 4 of 5, and the family outside the block
    // still runs.
    EXPECT_EQ(out.lines,
              (QStringList{"PASS block folder exists", "PASS before the broken step",
                           "FAIL synthetic export fixture: The file “x” couldn’t be opened.", "PASS first rule",
                           "PASS second rule", "Reliability checks: 4/5 passed"}));
    // The folder went with the block, whatever happened inside it.
    ASSERT_TRUE(lastBlockFolder.contains("/VizuVizuv-"));
    EXPECT_FALSE(QDir(lastBlockFolder).exists());
}

TEST_F(ReliabilityCheckTest, MaskingOptInIsPutBackAsItWasFound) {
    const QList<Family> families = {{optInOn}};
    runOf(families);
    EXPECT_FALSE(Prefs::store().contains(Prefs::Key::privacyMaskOptIn));  // absent stays absent, not false

    // The counterpart of the absent case: a stored false must come back as a stored false, not be
    // removed.
    Prefs::store().setValue(Prefs::Key::privacyMaskOptIn, false);
    runOf(families);
    EXPECT_EQ(Prefs::store().value(Prefs::Key::privacyMaskOptIn), QJsonValue(false));
}

}  // namespace
