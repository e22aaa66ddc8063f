#pragma once
#include "onboarding/OnboardStep.h"

#include <QAbstractButton>

class RoleLabel;

// One numbered row of the setup list: a round badge (a tick once done), the step's title, and a
// highlight while it is the step shown. Clicking runs `pick`. Its accessible description says
// "已完成" or "未完成".
class SetupStepRow : public QAbstractButton {
    Q_OBJECT
public:
    SetupStepRow(int n, const OnboardStep& step, bool current, std::function<void()> pick, QWidget* parent = nullptr);
    int n() const { return n_; }
    bool done() const { return done_; }
    bool current() const { return current_; }
    static QString stateText(bool done);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int n_;
    bool done_;
    bool current_;
    RoleLabel* title_;
};
