#include "ui/QuietButton.h"

#include "base/Palette.h"
#include "ui/ButtonFace.h"

#include <QEnterEvent>
#include <QPainter>

QuietButton::QuietButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void QuietButton::setDestructive(bool on) {
    destructive_ = on;
    update();
}

void QuietButton::setTextFont(const QFont& font) {
    font_ = font;
    updateGeometry();
    update();
}

QSize QuietButton::sizeHint() const {
    QSize s = ButtonFace::size(text());
    if (font_) s.setWidth(QFontMetrics(*font_).horizontalAdvance(text()) + 32);
    return s;
}

void QuietButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QPushButton::enterEvent(event);
}

void QuietButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void QuietButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor fill = hovering_ && isEnabled() ? Palette::well() : QColor(Qt::transparent);
    const QColor ink = destructive_ ? Palette::bad() : Palette::ink();
    if (!font_) {
        ButtonFace::paint(p, *this, {fill, Palette::lineStrong(), ink});
        return;
    }
    ButtonFace::paint(p, *this, {fill, Palette::lineStrong(), QColor(Qt::transparent)});
    p.setFont(*font_);
    p.setPen(ink);
    p.drawText(rect(), Qt::AlignCenter, text());
}
