#include "platform/DesktopMotion.h"

#include <QSettings>

namespace DesktopMotion {
bool reduced(const QString& configHome) {
    QSettings gtk(configHome + QStringLiteral("/gtk-3.0/settings.ini"), QSettings::IniFormat);
    const QString value = gtk.value(QStringLiteral("Settings/gtk-enable-animations")).toString().trimmed().toLower();
    return value == QLatin1String("false") || value == QLatin1String("0");
}
}
