#pragma once
// A home folder of its own for one test: every path, the prefs file and the corrections store live
// under a temporary folder, and the real ones are back afterwards. Both switches wait until no work
// runs on the program's pools: a worker reading a path or a setting would read half of each.
#include "base/Paths.h"
#include "base/Prefs.h"
#include "delivery/Corrections.h"
#include "support/QuietPools.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

struct IsolatedHome {
    QTemporaryDir root;
    QByteArray before = qgetenv("CFFIXED_USER_HOME");
    QString prefsBefore = Prefs::store().path();
    std::unique_ptr<Corrections> corrections;

    IsolatedHome() {
        quiet();
        qputenv("CFFIXED_USER_HOME", QFile::encodeName(root.path()));
        Prefs::store().open(Paths::config() + "/prefs.json");
        corrections = std::make_unique<Corrections>(Paths::support() + "/corrections.json");
        Corrections::install(corrections.get());
    }
    ~IsolatedHome() {
        quiet();
        Corrections::install(nullptr);
        if (before.isEmpty()) qunsetenv("CFFIXED_USER_HOME");
        else qputenv("CFFIXED_USER_HOME", before);
        Prefs::store().open(prefsBefore);
    }

private:
    static void quiet() {
        const QStringList busy = QuietPools::waitIdle(QuietPools::limitMs);
        if (!busy.isEmpty()) ADD_FAILURE() << "work still running on " << busy.join(", ").toStdString();
    }
};
