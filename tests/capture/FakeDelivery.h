#pragma once
// Where a capture's result goes, in memory: every paste and clipboard hold is an event on a clock.
#include "capture/DeliveryPort.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>

struct FakeDelivery : DeliveryPort {
    struct Event {
        QString what, detail;
        qint64 at;  // ms since the fake was made
    };
    QElapsedTimer clock;
    QList<Event> events;
    bool destinationChanged = false;
    qint64 modifiersUntil = 0;  // ms on the clock
    std::optional<qint64> question;
    QList<qint64> failedQuestions;
    std::function<QString(const QString&)> fixes = [](const QString& s) { return s; };
    std::function<bool(qint64, const Answer&)> answer = [](qint64, const Answer&) { return false; };

    FakeDelivery() { clock.start(); }
    DestinationCheck destination() override {
        return [this]() -> std::optional<QString> {
            if (destinationChanged) return QStringLiteral("输入框");
            return std::nullopt;
        };
    }
    std::optional<CapturePlace> whereabouts() override { return CapturePlace{"Editor", QJsonObject{{"app", "Editor"}}}; }
    std::optional<QString> focusedText() override { return std::nullopt; }
    QString frontAppName() override { return QStringLiteral("?"); }
    bool modifiersHeld() override { return clock.elapsed() < modifiersUntil; }
    void pasteImage(const QByteArray& png) override { events << Event{"image", QString::fromLatin1(png), clock.elapsed()}; }
    void pasteText(const QString& t, const std::optional<QByteArray>&) override { events << Event{"text", t, clock.elapsed()}; }
    void hold(const std::optional<QByteArray>& img, const QString& t) override {
        events << Event{"hold", (img ? QString::fromLatin1(*img) : QString()) + "|" + t, clock.elapsed()};
    }
    QString applyFixes(const QString& text) override { return fixes(text); }
    void watchEdits(const QString&, double) override {}
    std::optional<qint64> pendingQuestion() override { return question; }
    bool answerQuestion(qint64 id, const Answer& a) override { return answer(id, a); }
    void failQuestion(qint64 id) override { failedQuestions << id; }

    QStringList kinds() const {
        QStringList k;
        for (const Event& e : events) k << e.what;
        return k;
    }
    const Event* find(const QString& what) const {
        for (const Event& e : events)
            if (e.what == what) return &e;
        return nullptr;
    }
};
