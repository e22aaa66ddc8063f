#pragma once
// The paste machinery's hooks in memory: a clock the test moves, an update restart it switches on,
// the work items still open, and every toast shown.
#include "delivery/DeliveryHooks.h"

#include <QList>
#include <QStringList>

struct FakeDeliveryHooks : DeliveryHooks {
    QDateTime clock = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    bool restart = false;
    QList<QUuid> open;
    QStringList toasts;

    bool restarting() override { return restart; }
    std::optional<QUuid> beginWork() override {
        if (restart) return std::nullopt;
        open.append(QUuid::createUuid());
        return open.last();
    }
    void endWork(const QUuid& id) override { open.removeAll(id); }
    void toast(const QString& text) override { toasts << text; }
    QDateTime now() override { return clock; }
};
