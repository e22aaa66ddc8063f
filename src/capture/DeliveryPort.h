#pragma once
// Where a capture's result goes: the paste target, the pastes, the clipboard fallback and an agent's
// pending question.
#include "capture/CapturePlace.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

// The paste target as read just before a paste: what changed since key down (nothing when it is
// where the paste must land) and the front application's name, for the log.
struct DestinationNow {
    std::optional<QString> changed;
    QString app;
};
// Where the paste must land, as seen at key down. Awaited: the reading is not done on the main thread.
using DestinationCheck = std::function<QCoro::Task<DestinationNow>()>;
// What a capture reads of where the user is typing as its key goes down, off the main thread: what
// was not read in time (the accessibility bus or the target do not answer) is none.
struct KeyDown {
    std::optional<CapturePlace> place;
    std::optional<QString> focusedText;
    DestinationCheck destination;
};

class DeliveryPort {
public:
    virtual ~DeliveryPort() = default;

    virtual DestinationCheck destination() = 0;
    // The trigger key is armed: a capture may begin in a moment, and its look at the target with it.
    virtual void lookAhead() {}
    // The look begun by lookAhead(), or one begun now.
    virtual KeyDown keyDown() = 0;
    virtual bool modifiersHeld() = 0;
    // One of our own menus is open: it holds the keyboard, so a paste keystroke would go to it.
    virtual bool ownMenuOpen() { return false; }
    // The clock the waits for the modifier keys run on, in ms.
    virtual qint64 keyClockMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    // When a paste's keystroke went out, and when the target was given the data (none: it did not
    // take it in time). Unanswered: the target asked nothing of it in time, so the keystroke may still
    // be waiting there and will paste whatever the clipboard holds when it is taken.
    struct Handover {
        QDateTime keyAt;
        std::optional<QDateTime> takenAt;
        bool unanswered = false;
    };
    // Each waits until our previous paste's keystroke was taken, looks at the target again, off the
    // main thread, for the key that pastes there, and finishes once the target has the data or will
    // not take it: the main thread serves it, so no other step may run before. None, and nothing
    // pasted, when the previous keystroke went unanswered: one keystroke at a time is outstanding.
    virtual QCoro::Task<std::optional<Handover>> pasteImage(QByteArray png) = 0;
    virtual QCoro::Task<std::optional<Handover>> pasteText(QString text, std::optional<QByteArray> after) = 0;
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
