/*
 * Keeps one guard pointer for the process and asks it before quitting.
 */
#include "app/Quit.h"

#include <QCoreApplication>

namespace Quit {
namespace {
QuitGuard* guard = nullptr;
}

void use(QuitGuard* mine) { guard = mine; }

bool request() {
    if (guard && !guard->mayQuit()) return false;
    QCoreApplication::quit();
    return true;
}
}
