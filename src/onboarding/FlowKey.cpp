/*
 * Draws a fixed-size key cap around a label, in layers: fill, lower edge, outline, then text.
 */
#include "onboarding/FlowKey.h"

#include "base/Palette.h"
#include "base/Typo.h"

#include <QPainter>
#include <QPainterPath>

FlowKey::FlowKey(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
    setFont(Typo::font(Typo::monoFamily(), 16, QFont::Medium));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize FlowKey::sizeHint() const {
    const QFontMetrics fm(font());
    // Short labels keep a 34 px square at least: a text 50 px wide gives 62, one 15 px wide gives
    // 34.
    return {std::max(34, fm.horizontalAdvance(label_) + 12), std::max(34, fm.height() + 8)};
}

void FlowKey::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward keeps the 1 px outline whole inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath cap;
    cap.addRoundedRect(r, 10, 10);
    p.fillPath(cap, Palette::hover());
    // The key's lower edge: a 2 px bar along the bottom, inset 4 px at each side.
    p.save();
    // The bar starts 4 px in but the corners have a 10 px radius, so unclipped it would stick out
    // of the curve.
    p.setClipPath(cap);
    p.fillRect(QRectF(r.left() + 4, r.bottom() - 2, r.width() - 8, 2), Palette::lineStrong());
    p.restore();
    p.setPen(QPen(Palette::lineStrong(), 1));
    p.drawPath(cap);
    p.setPen(Palette::ink());
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, label_);
}
