/*
 * Builds a frameless window that stays on top, in a variant that refuses the keyboard and one that
 * takes it, and cuts its corners with a mask. The radius is kept so that each resize can make the
 * mask anew.
 */
#include "shots/ShotWindow.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

ShotWindow::ShotWindow(QWidget* parent) : ShotWindow(Keyboard::never, parent) {}

ShotWindow::ShotWindow(Keyboard keyboard, QWidget* parent)
    : QWidget(parent, keyboard == Keyboard::takes
                          ? Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint
                          : Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                                Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
    if (keyboard == Keyboard::takes) return;
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setAttribute(Qt::WA_X11NetWmWindowTypePopupMenu);
    setFocusPolicy(Qt::NoFocus);
}

void ShotWindow::setCornerRadius(int radius) {
    radius_ = qMax(0, radius);
    setMask(roundedMask(size(), radius_));
}

QRegion ShotWindow::roundedMask(QSize size, int radius) {
    // An empty bitmap cannot be painted on, so this case returns before the painter starts.
    if (radius <= 0 || size.isEmpty()) return QRegion(QRect(QPoint(), size));
    QBitmap bitmap(size);
    bitmap.fill(Qt::color0);
    QPainter painter(&bitmap);
    // The bitmap has one bit per pixel: a pixel is in the shape or out of it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(QRectF(QPointF(), QSizeF(size)), radius, radius);
    painter.end();
    return QRegion(bitmap);
}

void ShotWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A mask does not grow with its window: after going from 300 to 400 px high, the old one would
    // hide the lowest 100.
    if (radius_ > 0) setMask(roundedMask(event->size(), radius_));
}
