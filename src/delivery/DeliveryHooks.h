#pragma once
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

// What the paste machinery uses of the rest of the application: the update gate (no new delivery
// work while an update restarts, and a relaunch waits for work in flight), the toast on the main
// screen, and the clock. The live hooks answer unless a test puts its own in front.
class DeliveryHooks {
public:
    virtual ~DeliveryHooks() = default;

    virtual bool restarting() = 0;
    // A new in-flight work id, or none while an update restarts.
    virtual std::optional<QUuid> beginWork() = 0;
    virtual void endWork(const QUuid& id) = 0;
    virtual void toast(const QString& text) = 0;
    virtual QDateTime now() = 0;

    static DeliveryHooks& shared();
    // A test's hooks answer until it passes null. Not owned.
    static void use(DeliveryHooks* mine);
};
