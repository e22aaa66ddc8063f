#include "onboarding/FeatureTour.h"

#include <QVBoxLayout>

FeatureTour::FeatureTour(bool compact, std::optional<ProductDemoView::Look> fixed, QWidget* parent) : QWidget(parent), compact_(compact) {
    auto* layout = new QVBoxLayout(this);
    const int inset = compact ? 6 : 16;
    layout->setContentsMargins(inset, inset, inset, inset);
    view_ = new ProductDemoView(nullptr, fixed, this);
    view_->setCornerRadius(16);
    if (compact) {
        // The compact tour stands under texts whose length depends on the language: it gives up
        // height when they need it, so no text is pushed out of the first-run window.
        view_->setMinimumHeight(compactMinimum);
        view_->setMaximumHeight(compactHeight);
        view_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        view_->setFixedHeight(390);
    }
    layout->addWidget(view_);
    if (!compact) layout->setAlignment(view_, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, compact ? QSizePolicy::Preferred : QSizePolicy::Expanding);
}

QSize FeatureTour::sizeHint() const {
    const QSize hint = QWidget::sizeHint();
    if (!compact_) return hint;
    const QMargins m = layout()->contentsMargins();
    return {hint.width(), compactHeight + m.top() + m.bottom()};
}
