#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// One numbered mark as an agent sees a past capture: its number and its box in screen points.
struct AgentMark {
    qint64 number = 0;
    QRectF rect;
    friend bool operator==(const AgentMark&, const AgentMark&) = default;
};

// A fresh picture of one display: its pixels and its size in points now.
struct AgentGrab {
    QImage image;
    QSizeF size;
};

// What the agent tools need of the rest of the application; the app fills these in at start. Each
// starts as what the tools can do alone (no history, no screen, no masking, nothing logged).
struct AgentPorts {
    // The history folder (history.jsonl, raw/) and the screenshot folder that history lines name.
    std::function<QString()> historyDir = [] { return QString(); };
    std::function<QString()> shotsFolder = [] { return QString(); };
    std::function<void(const QString&)> log = [](const QString&) {};
    // The update gate: a work item, or none while a relaunch is under way.
    std::function<std::optional<QUuid>()> beginWork = [] { return std::optional<QUuid>(QUuid::createUuid()); };
    std::function<void(const QUuid&)> endWork = [](const QUuid&) {};
    // Privacy masking: whether it is on, and the safe-export gate (image bytes in, checked PNG out,
    // nothing when the image must not leave).
    std::function<bool()> masking = [] { return false; };
    std::function<QCoro::Task<std::optional<QByteArray>>(QByteArray)> safeExport = [](QByteArray) -> QCoro::Task<std::optional<QByteArray>> {
        co_return std::nullopt;
    };
    // A display by its index, grabbed without leaving out any window; nothing when it is gone.
    std::function<QCoro::Task<std::optional<AgentGrab>>(quint32)> grab = [](quint32) -> QCoro::Task<std::optional<AgentGrab>> {
        co_return std::nullopt;
    };
    // The area around the marks cut from a grab by the capture's own rule, at most 2000 pixels on its
    // longer side, marks drawn or not, as PNG; nothing when it cannot be cut or encoded.
    std::function<std::optional<QByteArray>(const QImage&, QSizeF, const QList<AgentMark>&, bool drawMarks)> renderArea =
        [](const QImage&, QSizeF, const QList<AgentMark>&, bool) { return std::optional<QByteArray>(); };
};
