#include "ui/FlowRow.h"

#include <QWidget>

#include <cmath>

QList<FlowRow::Row> FlowRow::arrange(std::optional<double> width, const QList<QSizeF>& sizes, double spacing) {
    QList<Row> rows{Row{}};
    for (int i = 0; i < sizes.size(); ++i) {
        const QSizeF s = sizes[i];
        Row* row = &rows.last();
        if (!row->items.isEmpty() && width && *width < row->width + spacing + s.width()) {
            rows.append(Row{});
            row = &rows.last();
        }
        row->width += s.width() + (row->items.isEmpty() ? 0 : spacing);
        row->height = std::max(row->height, s.height());
        row->items.append(i);
    }
    return rows;
}

QSizeF FlowRow::sizeThatFits(std::optional<double> width, const QList<QSizeF>& sizes, double spacing) {
    const QList<Row> rows = arrange(width, sizes, spacing);
    double height = spacing * double(rows.size() - 1), widest = 0;
    for (const Row& r : rows) {
        height += r.height;
        widest = std::max(widest, r.width);
    }
    if (sizes.isEmpty()) height = 0;
    return {width ? *width : widest, height};
}

QList<QPointF> FlowRow::place(double width, const QList<QSizeF>& sizes, double spacing) {
    QList<QPointF> at(sizes.size());
    double y = 0;
    for (const Row& r : arrange(width, sizes, spacing)) {
        double x = 0;
        for (int i : r.items) {
            at[i] = QPointF(x, y);
            x += sizes[i].width() + spacing;
        }
        y += r.height + spacing;
    }
    return at;
}

FlowRow::FlowRow(int spacing, QWidget* parent) : QLayout(parent) {
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

FlowRow::~FlowRow() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowRow::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowRow::itemAt(int index) const { return index >= 0 && index < items_.size() ? items_[index] : nullptr; }

QLayoutItem* FlowRow::takeAt(int index) { return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr; }

// Hidden widgets take no place.
QList<QLayoutItem*> FlowRow::shown() const {
    QList<QLayoutItem*> out;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty()) out << item;
    return out;
}

QList<QSizeF> FlowRow::sizes() const {
    QList<QSizeF> out;
    for (QLayoutItem* item : shown()) out << QSizeF(item->sizeHint());
    return out;
}

int FlowRow::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    return int(std::ceil(sizeThatFits(double(width - m.left() - m.right()), sizes(), spacing()).height())) + m.top() + m.bottom();
}

QSize FlowRow::sizeHint() const {
    const QMargins m = contentsMargins();
    const QSizeF s = sizeThatFits(std::nullopt, sizes(), spacing());
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height()))).grownBy(m);
}

QSize FlowRow::minimumSize() const {
    QSize widest;
    for (QLayoutItem* item : items_) widest = widest.expandedTo(item->minimumSize());
    return widest.grownBy(contentsMargins());
}

void FlowRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem*> items = shown();
    const QList<QSizeF> s = sizes();
    const QList<QPointF> at = place(inner.width(), s, spacing());
    for (int i = 0; i < items.size(); ++i) items[i]->setGeometry(QRect(inner.topLeft() + at[i].toPoint(), s[i].toSize()));
}
