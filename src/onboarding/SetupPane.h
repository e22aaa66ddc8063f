#pragma once
#include "onboarding/OnboardStep.h"
#include "onboarding/ProductDemoView.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class OnboardingModel;
class QVBoxLayout;
class Setup;

// The setup stage of the first-run window: the numbered steps on the left, the current step's detail
// (or "都好了" once all are done) on the right. While on screen it refreshes the model every 1.5 s, so
// a fix made elsewhere ticks its step off by itself; a picked step that becomes done is un-picked.
class SetupPane : public QWidget {
    Q_OBJECT
public:
    struct Ports {
        std::function<void()> finish = [] {};  // "开始使用" and "跳过，以后在设置里做"
        // The launch-at-login control with its explanation; none: left out.
        std::function<QWidget*(QWidget* parent)> loginItem;
    };
    static constexpr int refreshMs = 1500;

    SetupPane(OnboardingModel& model, Setup& setup, Ports ports, std::optional<ProductDemoView::Look> fixed = std::nullopt,
              QWidget* parent = nullptr);

    // The step list as built now, and the index of the step on the right.
    QList<OnboardStep> steps() const;
    std::optional<int> current() const;
    // The default action of the pane ("开始使用" or the step's fix), for Return.
    void pressDefault();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();
    void flagsChanged();
    QWidget* detail(const OnboardStep& step, int index, int total);
    QWidget* finished();

    OnboardingModel& model_;
    Setup& setup_;
    Ports ports_;
    std::optional<ProductDemoView::Look> fixed_;
    QTimer refresh_;
    QVBoxLayout* rows_;
    QVBoxLayout* right_;
    QList<bool> done_;
    bool measuredShown_ = false;
    std::function<void()> defaultAction_;
};
