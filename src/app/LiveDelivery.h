#pragma once
#include "capture/DeliveryPort.h"

// Where a capture's result goes in the running application: the destination snapshot, the capture
// context, focused text, modifier state, pastes, the clipboard fallback, learned fixes, the edit
// watch and the agent's pending question.
class LiveDelivery : public DeliveryPort {
public:
    LiveDelivery();
    DestinationCheck destination() override;
    std::optional<CapturePlace> whereabouts() override;
    std::optional<QString> focusedText() override;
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
};
