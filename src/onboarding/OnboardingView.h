#pragma once
#include "onboarding/ProductDemoView.h"
#include "onboarding/Setup.h"
#include "onboarding/SetupPane.h"

#include <QWidget>

class OnboardingModel;
class SignInState;

// The first-run window's content, 980 x 620: the welcome pane or the setup pane, following the
// model's stage. It owns the window's own permission model.
class OnboardingView : public QWidget {
    Q_OBJECT
public:
    OnboardingView(OnboardingModel& model, SignInState& signIn, SetupPane::Ports ports,
                   std::unique_ptr<Setup> setup = nullptr, std::optional<ProductDemoView::Look> fixed = std::nullopt,
                   QWidget* parent = nullptr);
    ~OnboardingView() override;
    static constexpr QSize size{980, 620};

    Setup& setup() { return *setup_; }
    QWidget* pane() const { return pane_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showStage();
    OnboardingModel& model_;
    SignInState& signIn_;
    SetupPane::Ports ports_;
    std::unique_ptr<Setup> setup_;
    std::optional<ProductDemoView::Look> fixed_;
    QWidget* pane_ = nullptr;
};
