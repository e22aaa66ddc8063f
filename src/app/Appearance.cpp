#include "app/Appearance.h"

#include "app/L.h"

namespace Appearances {
QString title(Appearance a) {
    switch (a) {
    case Appearance::dark: return L(QStringLiteral("深色"));
    case Appearance::light: return L(QStringLiteral("浅色"));
    case Appearance::system: return L(QStringLiteral("跟随系统"));
    }
    return {};
}
}
