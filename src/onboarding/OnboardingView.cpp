/*
 * Hosts one pane at a time and swaps it whenever the model's stage changes. The constructor builds
 * the layout first, then calls showStage() once itself, because the signal reports later changes
 * only. Return is passed on to whichever pane is up.
 */
#include "onboarding/OnboardingView.h"

#include "base/Palette.h"
#include "onboarding/OnboardingModel.h"
#include "onboarding/Setup.h"
#include "onboarding/SignInState.h"
#include "onboarding/WelcomePane.h"
#include "ui/PrimaryButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

OnboardingView::OnboardingView(OnboardingModel& model, SignInState& signIn, SetupPane::Ports ports, std::unique_ptr<Setup> setup,
                               std::optional<ProductDemoView::Look> fixed, QWidget* parent)
    : QWidget(parent), model_(model), signIn_(signIn), ports_(std::move(ports)),
      setup_(setup ? std::move(setup) : std::make_unique<Setup>()), fixed_(std::move(fixed)) {
    setFixedSize(size);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&model_, &OnboardingModel::stageChanged, this, &OnboardingView::showStage);
    showStage();
}

OnboardingView::~OnboardingView() = default;

void OnboardingView::showStage() {
    // The stage can change from inside a handler of the old pane, so it is hidden now and deleted
    // once control is back in the event loop.
    if (pane_) {
        pane_->hide();
        pane_->deleteLater();
    }
    if (model_.stage() == OnboardingModel::Stage::setup) pane_ = new SetupPane(model_, *setup_, ports_, fixed_, this);
    else pane_ = new WelcomePane(signIn_, fixed_, this);
    layout()->addWidget(pane_);
    // A child added to a visible parent is not yet shown, so show it before giving it focus.
    // Before the view is visible, the parent's own show brings the pane up.
    if (isVisible()) {
        pane_->show();
        pane_->setFocus();
    }
}

void OnboardingView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Palette::paper()); }

// Return presses the pane's default button: the sign-in, or "开始使用" once setup is done.
void OnboardingView::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return QWidget::keyPressEvent(event);
    if (auto* welcome = qobject_cast<WelcomePane*>(pane_)) {
        if (welcome->signInButton()->isEnabled()) welcome->signInButton()->click();
    } else if (auto* setup = qobject_cast<SetupPane*>(pane_)) {
        setup->pressDefault();
    }
}
