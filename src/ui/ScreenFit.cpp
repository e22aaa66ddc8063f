#include "ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace ScreenFit {

namespace {
// The start of a span of `length` placed at `start`, moved to lie within [from, from + room).
int within(int start, int length, int from, int room) {
    if (length >= room) return from;
    return std::min(std::max(start, from), from + room - length);
}
}  // namespace

QRect inside(QRect frame, const QRect& area, const QSize& minimum) {
    if (!area.isValid()) return frame;
    frame.setSize(frame.size().boundedTo(area.size()).expandedTo(minimum));
    frame.moveLeft(within(frame.left(), frame.width(), area.left(), area.width()));
    frame.moveTop(within(frame.top(), frame.height(), area.top(), area.height()));
    return frame;
}

QScreen* screenFor(const QRect& frame) {
    QScreen* best = nullptr;
    qint64 most = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry().intersected(frame);
        const qint64 area = qint64(shared.width()) * shared.height();
        if (area > most) {
            most = area;
            best = screen;
        }
    }
    if (best) return best;
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QPoint d = screen->geometry().center() - frame.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (distance < nearest) {
            nearest = distance;
            best = screen;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

void place(QWidget* window, const QRect& frame) {
    const QScreen* screen = screenFor(frame);
    window->setGeometry(screen ? inside(frame, screen->availableGeometry(), window->minimumSize()) : frame);
}

void centre(QWidget* window, QScreen* screen) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame(QPoint(), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    place(window, frame);
}

void bringUp(QWidget* window) {
    if (!window->isVisible()) centre(window);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace ScreenFit
