#pragma once
// Where a capture's result goes: the paste target, the pastes, the clipboard fallback and an agent's
// pending question.
#include "capture/CapturePlace.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Where the paste must land, as seen at key down: says what changed since, or nothing.
using DestinationCheck = std::function<std::optional<QString>()>;

class DeliveryPort {
public:
    virtual ~DeliveryPort() = default;

    virtual DestinationCheck destination() = 0;
    virtual std::optional<CapturePlace> whereabouts() = 0;
    virtual std::optional<QString> focusedText() = 0;
    virtual QString frontAppName() = 0;
    virtual bool modifiersHeld() = 0;
    virtual void pasteImage(const QByteArray& png) = 0;
    virtual void pasteText(const QString& text, const std::optional<QByteArray>& after) = 0;
    // Image and text on the clipboard for the user to paste.
    virtual void hold(const std::optional<QByteArray>& image, const QString& text) = 0;
    virtual QString applyFixes(const QString& text) = 0;
    virtual void watchEdits(const QString& text, double afterSeconds) = 0;

    virtual std::optional<qint64> pendingQuestion() = 0;
    struct Answer {
        QByteArray image;
        QString text, raw;
        QByteArray marks;
    };
    virtual bool answerQuestion(qint64 id, const Answer& answer) = 0;
    virtual void failQuestion(qint64 id) = 0;
};
