#include "history/LazyColumn.h"

#include <QResizeEvent>

namespace {
// Items this far above or below the visible part are built too, so scrolling shows no gaps.
int reach(const QRect& visible) { return qMax(visible.height(), 200); }
}

LazyColumn::LazyColumn(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LazyColumn::setItems(QList<Item> items) {
    for (QWidget* w : std::as_const(live_)) drop(w);
    live_.clear();
    items_ = std::move(items);
    place();
}

void LazyColumn::setVisibleRect(const QRect& visible) {
    if (visible == visible_) return;
    visible_ = visible;
    place();
}

QList<QWidget*> LazyColumn::built() const {
    QList<int> at = live_.keys();
    std::sort(at.begin(), at.end());
    QList<QWidget*> out;
    for (int i : at) out << live_.value(i);
    return out;
}

void LazyColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (event->oldSize().width() == event->size().width()) return;
    heights_.clear();  // wrapped text changes height with the width
    place();
}

void LazyColumn::drop(QWidget* widget) {
    // Later: the item may be the sender of what made us drop it.
    widget->hide();
    widget->deleteLater();
}

int LazyColumn::heightOf(int index) const {
    const Item& item = items_[index];
    return heights_.value(item.key, item.estimate);
}

int LazyColumn::measure(QWidget* widget) const {
    const int h = widget->hasHeightForWidth() ? widget->heightForWidth(width()) : -1;
    return h >= 0 ? h : widget->sizeHint().height();
}

void LazyColumn::place() {
    if (placing_) return;
    placing_ = true;
    const int low = visible_.top() - reach(visible_), high = visible_.bottom() + reach(visible_);
    // Building an item measures it, which moves everything below: go again until nothing new is built.
    for (int pass = 0; pass < 8; ++pass) {
        bool builtOne = false;
        int y = 0;
        for (int i = 0; i < items_.size(); ++i) {
            y += items_[i].gapBefore;
            // A width change forgets the heights: an item already built is measured again, not
            // left at its estimate with its text squeezed.
            if (QWidget* w = live_.value(i); w && !heights_.contains(items_[i].key)) heights_.insert(items_[i].key, measure(w));
            const int h = heightOf(i);
            const bool near = width() > 0 && y + h >= low && y <= high;
            if (near && !live_.contains(i)) {
                QWidget* w = items_[i].make(this);
                live_.insert(i, w);
                heights_.insert(items_[i].key, measure(w));
                builtOne = true;
            }
            y += heightOf(i);
        }
        if (!builtOne) break;
    }
    int y = 0;
    for (int i = 0; i < items_.size(); ++i) {
        y += items_[i].gapBefore;
        const int h = heightOf(i);
        if (QWidget* w = live_.value(i)) {
            if (y + h < low || y > high) {
                live_.remove(i);
                drop(w);
            } else {
                w->setGeometry(0, y, width(), h);
                w->show();
            }
        }
        y += h;
    }
    total_ = y;
    if (height() != total_) setFixedHeight(total_);
    placing_ = false;
}
