/*
 * Accepts the mouse events that reach the widget itself, because Qt passes an ignored one on to
 * the parent. It also takes no keyboard focus.
 */
#include "capture/HUDHitRegionView.h"

#include <QMouseEvent>

HUDHitRegionView::HUDHitRegionView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void HUDHitRegionView::mousePressEvent(QMouseEvent* e) { e->accept(); }
void HUDHitRegionView::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void HUDHitRegionView::mouseMoveEvent(QMouseEvent* e) { e->accept(); }
void HUDHitRegionView::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }
