/*
 * Stores each new value before emitting, so a slot that reads the model back already sees it;
 * equal values return early.
 */
#include "onboarding/OnboardingModel.h"

void OnboardingModel::setStage(Stage stage) {
    if (stage_ == stage) return;
    stage_ = stage;
    emit stageChanged();
}

void OnboardingModel::setTried(bool tried) {
    if (tried_ == tried) return;
    tried_ = tried;
    emit changed();
}

void OnboardingModel::setPicked(const std::optional<QString>& picked) {
    if (picked_ == picked) return;
    picked_ = picked;
    emit changed();
}
