#pragma once
#include "app/Mode.h"
#include "checks/reliability/Family.h"
#include "checks/reliability/Reporter.h"

#include <optional>

// `--reliability-check`: the rules of the real components, one PASS or FAIL line each, then
// "Reliability checks: P/T passed"; status 0 when every check passed, else 1. The run lives in a
// scratch home of its own, so the user's prefs, history, log and support files are never opened for
// writing; a DADIDU_DADUZED_ODO given by the caller still holds the account and history checks.
namespace ReliabilityCheck {

// The families in order, the fixture block around those inside it, the summary line last; the
// masking opt-in is put back as it was found. True when no check failed.
QCoro::Task<bool> run(const QList<Family>& families, Reporter& reporter, std::optional<QString> testDir);

// Makes the private scratch home (0700, in the private temporary folder) and points
// CFFIXED_USER_HOME at it, before any component reads a path or a setting. Gives its path (QString);
// nothing (status 2) when it cannot be made.
std::optional<std::any> isolate(const Mode::Call& call);

// The mode's task: the run over every family, then the scratch home goes.
QCoro::Task<int> mode(Mode::Call call);

}
