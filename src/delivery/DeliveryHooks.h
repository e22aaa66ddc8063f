#pragma once
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

// What the paste machinery needs of the rest of the application, set once at start-up: the update
// gate (no new delivery work while an update restarts, and a relaunch waits for work in flight),
// the toast (shown on the main screen for 2.4 s) and the clock (tests move it).
struct DeliveryHooks {
    static inline std::function<bool()> restarting = [] { return false; };
    // A new in-flight work id, or none while an update restarts.
    static inline std::function<std::optional<QUuid>()> beginWork = [] { return std::optional(QUuid::createUuid()); };
    static inline std::function<void(const QUuid&)> endWork = [](const QUuid&) {};
    static inline std::function<void(const QString&)> toast = [](const QString&) {};
    static inline std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
};
