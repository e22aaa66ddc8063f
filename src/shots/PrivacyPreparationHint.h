#pragma once
#include "base/Clock.h"

#include <QUuid>

#include <memory>
#include <optional>

class QScreen;

// Tells the user, during a capture that waits for its masked image, that masking is still being
// prepared: shown when the wait lasts more than 0.4 s, for up to 90 s, gone at finish(). GUI thread.
class PrivacyPreparationHint {
public:
    explicit PrivacyPreparationHint(QScreen* screen, Clock& clock = Clock::live());
    ~PrivacyPreparationHint();
    PrivacyPreparationHint(const PrivacyPreparationHint&) = delete;
    PrivacyPreparationHint& operator=(const PrivacyPreparationHint&) = delete;

    // Cancels the hint, or hides it when it is still the message on screen.
    void finish();

    static constexpr int delayMs = 400;
    static constexpr double seconds = 90;

private:
    std::unique_ptr<Alarm> later_;
    std::optional<QUuid> toastID_;
};
