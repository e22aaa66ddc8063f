#include "checks/ReliabilityCheck.h"

#include "account/License.h"
#include "base/Offscreen.h"
#include "base/Paths.h"
#include "base/PointLog.h"
#include "base/Prefs.h"
#include "base/Typo.h"
#include "checks/reliability/FixtureBlock.h"
#include "checks/reliability/ReliabilityRun.h"
#include "platform/TextRecognizer.h"

#include <QDir>
#include <QFile>
#include <QJsonValue>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Reports the block's error, if any, and removes its folder.
void closeBlock(ReliabilityRun& run, std::unique_ptr<FixtureBlock>& block) {
    if (!block) return;
    if (block->error()) run.check(false, QStringLiteral("synthetic export fixture: ") + *block->error());
    run.block = nullptr;
    block.reset();
}

void restore(const QString& key, const QJsonValue& saved) {
    if (Prefs::store().value(key) == saved) return;
    if (saved.isUndefined())
        Prefs::store().remove(key);
    else
        Prefs::store().setValue(key, saved);
}

}  // namespace

namespace ReliabilityCheck {

QCoro::Task<bool> run(const QList<Family>& families, Reporter& reporter, std::optional<QString> testDir) {
    const QJsonValue optIn = Prefs::store().value(Prefs::Key::privacyMaskOptIn);
    ReliabilityRun context{reporter, testDir, nullptr};
    std::unique_ptr<FixtureBlock> block;
    for (const Family& family : families) {
        if (family.place == Family::Place::alone) {
            closeBlock(context, block);
            co_await family.run(context);
            continue;
        }
        // Neighbouring families inside the block share one folder and one error path.
        if (!block) {
            block = std::make_unique<FixtureBlock>();
            context.block = block.get();
        }
        if (!block->error()) co_await family.run(context);
    }
    closeBlock(context, block);
    reporter.summary();
    restore(Prefs::Key::privacyMaskOptIn, optIn);
    co_return reporter.failed() == 0;
}

std::optional<std::any> isolate(const Mode::Call&) {
    // The mode table may ask twice (once to choose the display, once to run): one home per process.
    static std::optional<QString> made;
    if (made) return std::any(*made);
    const QString temp = Paths::privateTemp();
    QByteArray path = QFile::encodeName(temp + "/reliability-home-XXXXXX");
    if (temp.isEmpty() || !mkdtemp(path.data())) {
        std::fprintf(stderr, "reliability check: no private scratch home could be made\n");
        return std::nullopt;
    }
    qputenv("CFFIXED_USER_HOME", path);
    // The run's own trials of the models go there too: nothing in the user's home is written.
    TextRecognizer::keepModelVerdictsIn(Paths::modelVerdicts());
    made = QFile::decodeName(path);
    return std::any(*made);
}

QCoro::Task<int> mode(Mode::Call call) {
    Offscreen::active = true;
    // The report is this mode's output: log lines go to the (scratch) log file only.
    PointLog::setEcho(false);
    // Pictures are drawn in the shipped typeface, as the running application draws them.
    Typo::useBrandSystemFont(true);
    const QString home = std::any_cast<QString>(call.prepared);
    std::optional<QString> testDir = License::testDir();
    if (testDir && testDir->isEmpty()) testDir.reset();
    Reporter reporter;
    const bool ok = co_await run(ReliabilityFamilies::all(), reporter, testDir);
    QDir(home).removeRecursively();
    co_return ok ? 0 : 1;
}

}  // namespace ReliabilityCheck
