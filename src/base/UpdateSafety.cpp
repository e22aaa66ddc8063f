/*
 * Keeps a set of identifiers for running work and one restarting flag, both without a lock because
 * each access asserts the main thread. The flag refuses additions only: items already in the set
 * can still end.
 */
#include "base/UpdateSafety.h"

#include "platform/MainThread.h"

#include <QSet>

namespace UpdateSafety {
namespace {
bool restartingFlag = false;
QSet<QUuid>& work() {
    static QSet<QUuid> set;
    return set;
}
}

std::optional<QUuid> begin() {
    const QUuid id = QUuid::createUuid();
    if (!insert(id)) return std::nullopt;
    return id;
}

bool insert(const QUuid& id) {
    assertMainThread();
    if (restartingFlag || id.isNull()) return false;
    // A set holds an identifier once, so inserting it twice still takes a single end().
    work().insert(id);
    return true;
}

void end(const QUuid& id) {
    assertMainThread();
    work().remove(id);
}

bool idle() {
    assertMainThread();
    return work().isEmpty();
}

int count() {
    assertMainThread();
    return static_cast<int>(work().size());
}

bool restarting() {
    assertMainThread();
    return restartingFlag;
}

void setRestarting(bool on) {
    assertMainThread();
    restartingFlag = on;
}
}
