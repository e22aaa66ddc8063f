/*
 * Forwards the delivery code's calls to the application's update gate, toast and clock through one
 * process-wide object, which a pointer stored by use() replaces.
 */
#include "delivery/DeliveryHooks.h"

#include "base/Toast.h"
#include "base/UpdateSafety.h"

#include <QGuiApplication>

#include <atomic>

namespace {
class LiveDeliveryHooks : public DeliveryHooks {
public:
    bool restarting() override { return UpdateSafety::restarting(); }
    std::optional<QUuid> beginWork() override { return UpdateSafety::begin(); }
    void endWork(const QUuid& id) override { UpdateSafety::end(id); }
    void toast(const QString& text) override { Toast::shared().show(text, QGuiApplication::primaryScreen(), 2.4); }
    QDateTime now() override { return QDateTime::currentDateTimeUtc(); }
};

// The edit watch's thread reads the clock too.
std::atomic<DeliveryHooks*> inFront{nullptr};
}  // namespace

// The pointer is read at each call, so a kept reference misses a later use(). The live object is
// built on first need.
DeliveryHooks& DeliveryHooks::shared() {
    if (DeliveryHooks* mine = inFront.load()) return *mine;
    static LiveDeliveryHooks live;
    return live;
}

void DeliveryHooks::use(DeliveryHooks* mine) { inFront.store(mine); }
