/*
 * Decides the stage, builds the window on demand and ends the first run. show() sets the stage
 * before the view exists, so the view builds the right pane straight away; loggedIn() and
 * captured() then feed the same model while the window lives.
 */
#include "onboarding/OnboardingWindow.h"

#include "base/Prefs.h"
#include "onboarding/OnboardingView.h"
#include "onboarding/SignInState.h"
#include "ui/ScreenFit.h"

#include <QVBoxLayout>

OnboardingWindow& OnboardingWindow::shared() {
    static OnboardingWindow window;
    return window;
}

void OnboardingWindow::show() {
    model_.setStage(signedIn() ? OnboardingModel::Stage::setup : OnboardingModel::Stage::welcome);
    if (!window_) {
        auto* frame = new QWidget;
        // finish() and the close button only hide the frame, so the next show() reuses it with its
        // view and model state.
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        frame->setWindowTitle(QStringLiteral("Vorn Tide"));
        frame->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        frame->setFixedSize(OnboardingView::size);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        SetupPane::Ports ports;
        ports.finish = [this] { finish(); };
        // Copied once, on the first show, so `loginItem` must be set before that.
        ports.loginItem = loginItem;
        view_ = new OnboardingView(model_, SignInState::shared(), ports, nullptr, std::nullopt, frame);
        layout->addWidget(view_);
        window_ = frame;
    }
    ScreenFit::bringUp(window_);
    if (view_ && view_->pane()) view_->pane()->setFocus();
}

void OnboardingWindow::loggedIn() {
    if (!visible()) return;
    if (Prefs::flowDone()) return finish();
    model_.setStage(OnboardingModel::Stage::setup);
}

void OnboardingWindow::finish() {
    Prefs::setFlowDone(true);
    if (window_) window_->close();
    finished();
}

void OnboardingWindow::captured() {
    if (view_) model_.setTried(true);
}
