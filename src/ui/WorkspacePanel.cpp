#include "ui/WorkspacePanel.h"

#include "base/Palette.h"

#include <QGraphicsDropShadowEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

WorkspacePanel::WorkspacePanel(QWidget* parent) : QWidget(parent) {
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(20);  // a 10 px shadow radius
    shadow->setOffset(0, 4);
    shadow->setColor(Palette::cardShadow());
    setGraphicsEffect(shadow);
}

void WorkspacePanel::paintEvent(QPaintEvent*) {
    if (auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect())) {
        if (shadow->color() != Palette::cardShadow()) shadow->setColor(Palette::cardShadow());
    }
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
