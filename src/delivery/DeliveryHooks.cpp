#include "delivery/DeliveryHooks.h"

#include "base/Toast.h"
#include "base/UpdateSafety.h"

#include <QGuiApplication>

std::function<bool()> DeliveryHooks::restarting = [] { return UpdateSafety::restarting(); };
std::function<std::optional<QUuid>()> DeliveryHooks::beginWork = [] { return UpdateSafety::begin(); };
std::function<void(const QUuid&)> DeliveryHooks::endWork = [](const QUuid& id) { UpdateSafety::end(id); };
std::function<void(const QString&)> DeliveryHooks::toast = [](const QString& text) {
    Toast::shared().show(text, QGuiApplication::primaryScreen(), 2.4);
};
std::function<QDateTime()> DeliveryHooks::now = [] { return QDateTime::currentDateTimeUtc(); };
