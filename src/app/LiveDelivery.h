#pragma once
#include "capture/DeliveryPort.h"
#include "delivery/KeyDownLook.h"

#include <QElapsedTimer>
#include <QFuture>

// Where a capture's result goes in the running application: the destination snapshot, the capture
// context, focused text, modifier state, pastes, the clipboard fallback, learned fixes, the edit
// watch and the agent's pending question.
class LiveDelivery : public DeliveryPort {
public:
    LiveDelivery();
    DestinationCheck destination() override;
    void lookAhead() override;
    KeyDown keyDown() override;
    bool modifiersHeld() override;
    bool ownMenuOpen() override;
    QCoro::Task<std::optional<Handover>> pasteImage(QByteArray png) override;
    QCoro::Task<std::optional<Handover>> pasteText(QString text, std::optional<QByteArray> after) override;
    void hold(const std::optional<QByteArray>& image, const QString& text) override;
    QString applyFixes(const QString& text) override;
    void watchEdits(const QString& text, double afterSeconds) override;
    std::optional<qint64> pendingQuestion() override;
    bool answerQuestion(qint64 id, const Answer& answer) override;
    void failQuestion(qint64 id) override;

    // How long the main thread waits at key down for a look that has not ended yet: the service hears
    // the capture's place in its first message, and a look ends in a few ms when nothing hangs.
    static constexpr int keyDownWaitMs = 30;
    // A look begun this long before its capture's key down is no longer of it (the key was let go).
    static constexpr int aheadMs = 1000;

private:
    QFuture<KeyDownLook> ahead_;
    QElapsedTimer aheadClock_;
};
