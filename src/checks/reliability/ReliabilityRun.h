#pragma once
#include "checks/reliability/FixtureBlock.h"
#include "checks/reliability/Reporter.h"

#include <qcoro/qcorotask.h>

#include <optional>

// What every family of the reliability run gets: the reporter, the account test folder the run was
// started with, and (for the families inside it) the fixture block.
struct ReliabilityRun {
    Reporter& reporter;
    // DADIDU_DADUZED_ODO as the run found it; the history and sign-in link checks run only with it.
    std::optional<QString> testDir;
    // Open only while the families inside the fixture block run.
    FixtureBlock* block = nullptr;

    void check(bool ok, const QString& name) { reporter.check(ok, name); }
};
