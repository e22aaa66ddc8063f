#pragma once
#include "onboarding/ProductDemoView.h"

#include <QWidget>

class PrimaryButton;
class QLabel;
class SignInState;

// The welcome stage of the first-run window: the capture gesture explained beside the product tour,
// and the browser sign-in with its progress and error.
class WelcomePane : public QWidget {
    Q_OBJECT
public:
    explicit WelcomePane(SignInState& state, std::optional<ProductDemoView::Look> fixed = std::nullopt, QWidget* parent = nullptr);
    PrimaryButton* signInButton() const { return button_; }

private:
    void follow();
    SignInState& state_;
    PrimaryButton* button_;
    QLabel* error_;
};
