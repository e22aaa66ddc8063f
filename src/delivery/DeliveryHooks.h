#pragma once
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

// What the paste machinery uses of the rest of the application: the update gate (no new delivery
// work while an update restarts, and a relaunch waits for work in flight), the toast on the main
// screen, and the clock. Real by default; tests replace them.
struct DeliveryHooks {
    static std::function<bool()> restarting;
    // A new in-flight work id, or none while an update restarts.
    static std::function<std::optional<QUuid>()> beginWork;
    static std::function<void(const QUuid&)> endWork;
    static std::function<void(const QString&)> toast;
    static std::function<QDateTime()> now;
};
