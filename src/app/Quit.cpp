#include "app/Quit.h"

#include <QCoreApplication>

namespace Quit {
namespace {
std::function<bool()>& guard() {
    static std::function<bool()> g;
    return g;
}
}

void setGuard(std::function<bool()> mayQuit) { guard() = std::move(mayQuit); }

bool request() {
    if (guard() && !guard()()) return false;
    QCoreApplication::quit();
    return true;
}
}
