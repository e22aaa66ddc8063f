#pragma once
#include <QString>

class QWidget;

// The real first-run window's content as a picture.
namespace OnboardingSnapshot {
// "--snapshot-onboarding OUT STAGE": the welcome stage, or the setup stage for exactly "setup", 980 x 620
// at scale 2, dark with DOVR_DARK. 0 written; 1 and one stderr line when it cannot be written.
int run(const QString& output, const QString& stage);
// The first-run view on a stage over a desktop where everything is granted, its tour on a still frame,
// signed out. The caller sets the appearance first; the view draws in it.
QWidget* view(bool setupStage);
}
