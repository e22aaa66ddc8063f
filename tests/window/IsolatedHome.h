#pragma once
// A home folder of its own for one test: every path, the prefs file and the corrections store live
// under a temporary folder, and the real ones are back afterwards.
#include "base/Paths.h"
#include "base/Prefs.h"
#include "delivery/Corrections.h"

#include <QTemporaryDir>

#include <memory>

struct IsolatedHome {
    QTemporaryDir root;
    QByteArray before = qgetenv("CFFIXED_USER_HOME");
    QString prefsBefore = Prefs::store().path();
    std::unique_ptr<Corrections> corrections;

    IsolatedHome() {
        qputenv("CFFIXED_USER_HOME", QFile::encodeName(root.path()));
        Prefs::store().open(Paths::config() + "/prefs.json");
        corrections = std::make_unique<Corrections>(Paths::support() + "/corrections.json");
        Corrections::install(corrections.get());
    }
    ~IsolatedHome() {
        Corrections::install(nullptr);
        if (before.isEmpty()) qunsetenv("CFFIXED_USER_HOME");
        else qputenv("CFFIXED_USER_HOME", before);
        Prefs::store().open(prefsBefore);
    }
};
