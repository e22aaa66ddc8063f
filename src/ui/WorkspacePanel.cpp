#include "ui/WorkspacePanel.h"

#include "base/Palette.h"
#include "ui/CardShadow.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

WorkspacePanel::WorkspacePanel(QWidget* parent) : QWidget(parent) {
    new CardShadow(this, radius, [] { return QColor(Palette::cardShadow()); });
}

void WorkspacePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, Palette::well());
    fill.setColorAt(1, Palette::surface());
    p.fillPath(shape, fill);
    p.setPen(QPen(Palette::lineStrong(), 1));
    p.drawPath(shape);
}
