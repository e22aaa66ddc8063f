#pragma once
// The one interface between a capture and a cloud speech path (the streaming session or the durable
// operation). The capture session calls every member from the GUI thread; callbacks may come from any
// thread. Language values are the raw codes of the output languages ("zh-Hans", "en", ...).
#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// The cloud's answer at the end of a capture: ok with text, or a failure reason.
struct StreamOutcome {
    bool ok = false;
    QString raw, text;
    std::optional<qint64> ms, asrMs, llmMs;
    bool degraded = false;
    QString reason;  // when not ok
};

// Network moments of one capture, milliseconds since 1970 (endAt on the service's clock).
struct StreamTimings {
    qint64 endSent = 0, result = 0;
    std::optional<qint64> endAt, ms;
    std::optional<qint64> endFlushed;
};

// The output languages offered for this capture; `resolved` once the service said.
struct OutputLanguages {
    QStringList languages;
    bool resolved = false;
    bool operator==(const OutputLanguages&) const = default;
};

class PointStream {
public:
    virtual ~PointStream() = default;
    // A path that never ends a recording by itself leaves the first two alone.
    std::function<void(bool limit)> onRecordingStopped = [](bool) {};
    std::function<void()> onLimitWarning = [] {};
    std::function<void(const QString&)> onPartial = [](const QString&) {};

    virtual OutputLanguages outputLanguageAvailability() const { return {}; }
    // Called whenever the offer changes; a stream may call it at once with its current offer.
    virtual void setOnOutputLanguages(std::function<void(const QStringList&)>) {}

    virtual bool setOutputLanguage(const QString& lang) = 0;
    // 16-bit little-endian mono PCM at 24 kHz; returns at once.
    virtual void audio(const QByteArray& chunk) = 0;
    virtual void marks(const QJsonArray& payload) = 0;
    // An empty outputLanguage leaves the chosen one as it is.
    virtual QCoro::Task<StreamOutcome> finish(QJsonArray payload, QString outputLanguage) = 0;
    virtual void cancel() = 0;
    virtual std::optional<qint64> readyAfter() const = 0;
    virtual std::optional<StreamTimings> netTimings() const = 0;
    virtual std::optional<QString> confirmedOutputLanguage() const = 0;
    virtual std::optional<QUuid> creditOperationID() const = 0;
    // Throws when the one automatic paste cannot be claimed; false when it already happened.
    virtual bool beginAutomaticDelivery() = 0;
    virtual void completeAutomaticDelivery() = 0;
};
