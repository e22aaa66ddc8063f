#include "ui/TitleThenIcon.h"

#include "base/Symbol.h"

#include <QPainter>

namespace {
constexpr int gap = 4;
}

TitleThenIcon::TitleThenIcon(const QString& title, const QString& symbol, const QFont& font, const ModeColor& role,
                             QWidget* parent)
    : QWidget(parent), title_(title), symbol_(symbol), role_(role) {
    setFont(font);
    setAccessibleName(title);
}

QSize TitleThenIcon::sizeHint() const {
    const QFontMetrics fm(font());
    const int side = fm.height();
    return {fm.horizontalAdvance(title_) + gap + side, side};
}

void TitleThenIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(title_);
    p.setFont(font());
    p.setPen(role_.resolve());
    p.drawText(QRectF(0, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, title_);
    const double side = fm.ascent() * 0.9;
    Symbol::paint(p, symbol_, QRectF(textWidth + gap, (height() - side) / 2, side, side), role_.resolve());
}
