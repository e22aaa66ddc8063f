/*
 * A test sets the outcome and the failure switches, lets a capture run against the cloud, then
 * reads what the stream recorded. Because openStream returns the same object each time, records
 * and flags carry over from one capture to the next until the test resets them.
 */
#pragma once
// The cloud side of a capture in memory: one scripted stream that every capture opens.
#include "capture/CloudPort.h"

#include <QJsonArray>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <stdexcept>

struct FakeStream : CaptureStream {
    StreamOutcome outcome{true, "raw words", "你好世界", 120, 80, 40, false, {}};
    QList<QJsonArray> sent;
    bool cancelled = false, completed = false;
    std::optional<QUuid> op;
    // The answer to the claim on automatic delivery: granted, refused, or an exception in place of
    // an answer.
    enum class Claim { yes, no, throws } claim = Claim::yes;
    QJsonArray finalMarks;
    bool acceptLanguage = true, finishThrows = false, completeThrows = false;
    QString chosenLanguage;
    std::optional<QString> confirmedLanguage;  // the output language the result says it is in
    // Empty until the capture registers its callback; a test calls it to change the offered
    // languages midway, and calling it while empty throws.
    std::function<void(const QStringList&)> offerChanged;
    OutputLanguages outputLanguageAvailability() const override { return {{"zh-Hans", "en", "ja"}, true}; }
    void setOnOutputLanguages(std::function<void(const QStringList&)> callback) override { offerChanged = callback; }
    bool setOutputLanguage(const QString& lang) override {
        // A refused language leaves the earlier choice in place, so a test can tell that nothing
        // was switched.
        if (acceptLanguage) chosenLanguage = lang;
        return acceptLanguage;
    }
    void audio(const QByteArray&) override {}
    void marks(const QJsonArray& p) override { sent << p; }
    QCoro::Task<StreamOutcome> finish(QJsonArray payload, QString) override {
        // Stored before the possible throw, so the final marks can be checked even when finishing
        // fails. The exception reaches whoever awaits the task.
        finalMarks = payload;
        if (finishThrows) throw std::runtime_error("stream gone");
        StreamOutcome copy = outcome;  // QCoro moves from what co_return names
        co_return copy;
    }
    void cancel() override { cancelled = true; }
    std::optional<qint64> readyAfter() const override { return 15; }
    std::optional<StreamTimings> netTimings() const override { return std::nullopt; }
    std::optional<QString> confirmedOutputLanguage() const override { return confirmedLanguage; }
    std::optional<QUuid> creditOperationID() const override { return op; }
    bool beginAutomaticDelivery() override {
        if (claim == Claim::throws) throw std::runtime_error("claim");
        return claim == Claim::yes;
    }
    void completeAutomaticDelivery() override {
        // Throws before the flag is set, so completed stays false when the journal write fails.
        if (completeThrows) throw std::runtime_error("journal full");
        completed = true;
    }
};

struct FakeCloud : CloudPort {
    // Shared ownership lets the test go on reading the stream after the capture has released it.
    std::shared_ptr<FakeStream> stream = std::make_shared<FakeStream>();
    bool offline = false;
    bool journal = false;  // the journal holds every durable result
    int warmed = 0;

    bool offlineConfirmed() override { return offline; }
    void warm() override { ++warmed; }
    bool tokenRefused() override { return false; }
    bool canOpenStream() override { return true; }
    std::shared_ptr<CaptureStream> openStream(const std::optional<CapturePlace>&, const QString&, const QUuid&) override {
        return stream;
    }
    bool journalHolds(const QUuid&) override { return journal; }
};
