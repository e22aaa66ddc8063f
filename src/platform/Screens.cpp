#include "platform/Screens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace Screens {

QScreen* main() {
    if (QWindow* window = QGuiApplication::focusWindow())
        if (QScreen* screen = window->screen()) return screen;
    return QGuiApplication::primaryScreen();
}

QScreen* underPointer() { return at(QCursor::pos()); }

QScreen* at(QPoint global) {
    QScreen* screen = QGuiApplication::screenAt(global);
    return screen ? screen : QGuiApplication::primaryScreen();
}

QList<QScreen*> all() { return QGuiApplication::screens(); }

int index(const QScreen* screen) { return all().indexOf(const_cast<QScreen*>(screen)); }

}
