// The update safety gate counts every piece of work on its own and turns new work away while a
// restart is under way; the update manager answers the four calls the updater makes to it by name.
#include "base/UpdateSafety.h"
#include "checks/reliability/ReliabilityRun.h"
#include "updates/AppUpdates.h"

#include <QMetaObject>

namespace {

void gate(ReliabilityRun& run) {
    const auto a = UpdateSafety::begin();
    const auto b = UpdateSafety::begin();
    run.check(a && b && !UpdateSafety::idle(), "updates wait for overlapping deliveries");
    if (a) UpdateSafety::end(*a);
    run.check(!UpdateSafety::idle(), "one completed delivery cannot release another");
    if (a) UpdateSafety::end(*a);
    run.check(!UpdateSafety::idle(), "duplicate completion does not release pending work");
    if (b) UpdateSafety::end(*b);
    run.check(UpdateSafety::idle(), "updates can restart after all deliveries finish");

    UpdateSafety::setRestarting(true);
    const auto c = UpdateSafety::begin();
    run.check(!c, "restart gate rejects a new delivery");
    if (c) UpdateSafety::end(*c);
    UpdateSafety::setRestarting(false);
}

// The signatures the updater invokes, in the order of an update's life.
struct Callback {
    const char* name;
    const char* signature;
};
constexpr Callback callbacks[] = {
    {"holdRelaunch", "holdRelaunch(UpdateRelaunch)"},
    {"installStarting", "installStarting()"},
    {"attemptAborted", "attemptAborted(QString)"},
    {"cycleFinished", "cycleFinished(bool,QString)"},
};

void delegate(ReliabilityRun& run) {
    const QMetaObject* meta = AppUpdates::shared().metaObject();
    for (const Callback& callback : callbacks) {
        const QByteArray signature = QMetaObject::normalizedSignature(callback.signature);
        run.check(meta->indexOfMethod(signature.constData()) >= 0,
                  QStringLiteral("update lifecycle delegate is connected: ") + callback.name);
    }
}

}  // namespace

namespace ReliabilityFamilies {
QCoro::Task<> updateGate(ReliabilityRun& run) {
    gate(run);
    delegate(run);
    co_return;
}
}
