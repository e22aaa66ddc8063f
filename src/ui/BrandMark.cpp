#include "ui/BrandMark.h"

#include "ui/AppIcon.h"
#include "base/Palette.h"
#include "base/Typo.h"

#include <QPainter>

namespace {
constexpr int iconSide = 24, spacing = 8;
const QString name = QStringLiteral("Vorn Tide");

QFont markFont() {
    QFont f = Typo::logo();
    f.setLetterSpacing(QFont::AbsoluteSpacing, -0.32);
    return f;
}
}

BrandMark::BrandMark(QWidget* parent) : QWidget(parent) {
    setFont(markFont());
    setAccessibleName(name);
}

QSize BrandMark::sizeHint() const {
    const QFontMetrics fm(font());
    return {iconSide + spacing + fm.horizontalAdvance(name), qMax(iconSide, fm.height())};
}

void BrandMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The icon's 824 px body fills the 24 px slot; its transparent margin spills outside.
    const qreal drawn = AppIcon::side * iconSide / 824.0;
    const QPointF centre(iconSide / 2.0, height() / 2.0);
    AppIcon::draw(p, QRectF(centre.x() - drawn / 2, centre.y() - drawn / 2, drawn, drawn));
    p.setPen(Palette::ink());
    p.setFont(font());
    p.drawText(QRectF(iconSide + spacing, 0, width() - iconSide - spacing, height()), Qt::AlignVCenter | Qt::AlignLeft, name);
}
