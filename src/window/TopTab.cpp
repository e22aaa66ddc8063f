/*
 * Draws a checkable tab whose selection is decided by its owner. A press emits clicked but leaves
 * the checked state alone, as nextCheckState() does nothing; the owner then calls setSelected().
 * The checked state picks the font weight, fill and text colour.
 */
#include "window/TopTab.h"

#include "base/Palette.h"
#include "base/Typo.h"

#include <QPainter>
#include <QPainterPath>

TopTab::TopTab(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // Assistive tools may toggle rather than press: that is a press as well.
    connect(this, &QAbstractButton::toggled, this, [this] {
        // syncing_ tells the owner's setSelected() from a toggle made by an assistive tool.
        // Without it, selecting a tab from code would be reported as a press.
        if (!syncing_) emit clicked(isChecked());
    });
}

void TopTab::setSelected(bool on) {
    if (on == isChecked()) return;
    syncing_ = true;
    setChecked(on);
    syncing_ = false;
    updateGeometry();  // the medium weight is wider
    update();
}

QFont TopTab::labelFont() const {
    QFont f = Typo::meta();
    f.setWeight(isChecked() ? QFont::Medium : QFont::Normal);
    return f;
}

QSize TopTab::sizeHint() const {
    const QFontMetrics m(labelFont());
    // Leaves 12 px at either side and 6 px above and below: a title 50 wide and 14 high gives 74 ×
    // 26.
    return {m.horizontalAdvance(text()) + 24, m.height() + 12};
}

void TopTab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isChecked()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.fillPath(shape, Palette::well());
        p.setPen(QPen(Palette::line(), 1));
        p.drawPath(shape);
    }
    p.setFont(labelFont());
    p.setPen(isChecked() || hovering_ ? Palette::ink() : Palette::ink2());
    p.drawText(rect(), Qt::AlignCenter, text());
}

void TopTab::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    hovering_ = true;
    update();
}

void TopTab::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    hovering_ = false;
    update();
}
