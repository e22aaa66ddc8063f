#pragma once
// Where a capture's result goes, in memory: every paste and clipboard hold is an event on a clock.
#include "capture/DeliveryPort.h"

#include <QElapsedTimer>
#include <qcoro/qcorotimer.h>
#include <QJsonObject>
#include <QList>

struct FakeDelivery : DeliveryPort {
    struct Event {
        QString what, detail;
        qint64 at;  // ms on the clock
    };
    QElapsedTimer clock;
    QList<Event> events;
    bool destinationChanged = false;
    qint64 modifiersUntil = 0;  // ms on the clock
    // Each look at modifiers still held moves the clock this far ahead of real time, so a test of a
    // two-second wait takes a few polls.
    qint64 jumpWhileHeld = 0;
    qint64 skipped = 0;
    std::optional<qint64> question;
    QList<qint64> failedQuestions;
    std::function<QString(const QString&)> fixes = [](const QString& s) { return s; };
    std::function<bool(qint64, const Answer&)> answer = [](qint64, const Answer&) { return false; };

    FakeDelivery() { clock.start(); }
    QCoro::Task<DestinationNow> now() {
        DestinationNow out;
        if (destinationChanged) out.changed = QStringLiteral("输入框");
        out.app = QStringLiteral("?");
        co_return out;
    }
    DestinationCheck destination() override {
        return [this] { return now(); };
    }
    KeyDown keyDown() override {
        return KeyDown{CapturePlace{"Editor", QJsonObject{{"app", "Editor"}}}, std::nullopt, destination()};
    }
    qint64 clockMs() const { return clock.elapsed() + skipped; }
    qint64 keyClockMs() override { return clockMs(); }
    bool modifiersHeld() override {
        const bool held = clockMs() < modifiersUntil;
        if (held) skipped += jumpWhileHeld;
        return held;
    }
    // The target takes each paste this long after its keystroke, in real time; the paste finishes then.
    qint64 takesMs = 0;
    QList<qint64> takenAt;  // ms on the clock
    // The target asks nothing of the pastes from this one on (counted from 1): their keystrokes go
    // unanswered, and no paste may follow them.
    int unansweredFrom = 0;
    int sent = 0;
    QCoro::Task<std::optional<Handover>> handover() {
        const QDateTime key = QDateTime::currentDateTime();
        if (takesMs > 0) co_await QCoro::sleepFor(std::chrono::milliseconds(takesMs));
        if (unansweredFrom > 0 && sent >= unansweredFrom) co_return Handover{key, std::nullopt, true};
        takenAt << clockMs();
        co_return Handover{key, key.addMSecs(takesMs)};
    }
    bool mayFollow() const { return unansweredFrom <= 0 || sent < unansweredFrom; }
    QCoro::Task<std::optional<Handover>> pasteImage(QByteArray png) override {
        if (!mayFollow()) co_return std::nullopt;
        ++sent;
        events << Event{"image", QString::fromLatin1(png), clockMs()};
        co_return co_await handover();
    }
    QCoro::Task<std::optional<Handover>> pasteText(QString t, std::optional<QByteArray>) override {
        if (!mayFollow()) co_return std::nullopt;
        ++sent;
        events << Event{"text", t, clockMs()};
        co_return co_await handover();
    }
    // Our own menu is open until then (ms on the clock); each look while it is moves the clock on.
    qint64 menuOpenUntil = 0;
    bool ownMenuOpen() override {
        const bool open = clockMs() < menuOpenUntil;
        if (open) skipped += jumpWhileHeld;
        return open;
    }
    void hold(const std::optional<QByteArray>& img, const QString& t) override {
        events << Event{"hold", (img ? QString::fromLatin1(*img) : QString()) + "|" + t, clockMs()};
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
