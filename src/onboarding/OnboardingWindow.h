#pragma once
#include "onboarding/OnboardingModel.h"
#include "onboarding/SetupPane.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class OnboardingView;

// The first-run window: one decorated window, 980 x 620 and not resizable, made on the first show and
// kept for the process, with its model and permission model. It opens on the welcome stage for a
// signed-out user and on the setup stage otherwise; finishing writes "flowDone", closes it and calls
// `finished`.
class OnboardingWindow : public QObject {
    Q_OBJECT
public:
    static OnboardingWindow& shared();

    OnboardingModel& model() { return model_; }
    QWidget* window() const { return window_; }
    bool visible() const { return window_ && window_->isVisible(); }

    void show();
    // After a browser sign-in: finishes at once for a returning user, else moves on to setup. Nothing
    // when the window is not showing.
    void loggedIn();
    void finish();
    // A capture was saved successfully: the "try" step is done while the window's view exists.
    void captured();

    // What the application provides.
    std::function<bool()> signedIn = [] { return false; };
    std::function<void()> finished = [] {};
    std::function<QWidget*(QWidget* parent)> loginItem;

private:
    OnboardingModel model_;
    QPointer<QWidget> window_;
    QPointer<OnboardingView> view_;
};
