#include "ui/FeatureTour.h"

#include <QVBoxLayout>

FeatureTour::FeatureTour(bool compact, std::optional<ProductDemoView::Look> fixed, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    const int inset = compact ? 6 : 16;
    layout->setContentsMargins(inset, inset, inset, inset);
    view_ = new ProductDemoView(nullptr, fixed, this);
    view_->setCornerRadius(16);
    view_->setFixedHeight(compact ? 265 : 390);
    layout->addWidget(view_);
    if (!compact) layout->setAlignment(view_, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, compact ? QSizePolicy::Fixed : QSizePolicy::Expanding);
}
