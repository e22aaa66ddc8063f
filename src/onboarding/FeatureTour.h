#pragma once
#include "onboarding/ProductDemoView.h"

#include <QWidget>

// The product tour in a frame, for the first-run panes: 390 px high with 16 px around it, or compact,
// 265 px high (less when the pane is short of room, down to 170) with 6 px around it. It cannot answer
// which scene it plays.
class FeatureTour : public QWidget {
    Q_OBJECT
public:
    explicit FeatureTour(bool compact, std::optional<ProductDemoView::Look> fixed = std::nullopt, QWidget* parent = nullptr);
    ProductDemoView* view() const { return view_; }
    QSize sizeHint() const override;

    static constexpr int compactHeight = 265;
    static constexpr int compactMinimum = 170;

private:
    bool compact_;
    ProductDemoView* view_;
};
