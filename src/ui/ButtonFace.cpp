#include "ui/ButtonFace.h"

#include "base/Typo.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int padding = 16, minHeight = 36;
constexpr double radius = 10;
}

namespace ButtonFace {
QFont font() {
    QFont f = Typo::body();
    f.setWeight(QFont::DemiBold);
    return f;
}

QSize size(const QString& text, int lead) {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text) + lead + 2 * padding, std::max(minHeight, fm.height() + 8)};
}

double opacity(const QAbstractButton& button) {
    if (!button.isEnabled()) return 0.4;
    return button.isDown() ? 0.8 : 1.0;
}

void paint(QPainter& p, const QAbstractButton& button, const Look& look, int lead) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity(button));
    const QRectF shape = QRectF(button.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    if (look.fill.alpha() > 0) p.fillPath(path, look.fill);
    p.setPen(QPen(look.border, 1));
    p.drawPath(path);
    p.setFont(font());
    p.setPen(look.text);
    const QFontMetrics fm(p.font());
    const int textWidth = fm.horizontalAdvance(button.text());
    const double left = (button.width() - textWidth - lead) / 2.0 + lead;
    p.drawText(QRectF(left, 0, textWidth + 1, button.height()), Qt::AlignVCenter | Qt::AlignLeft, button.text());
}
}
