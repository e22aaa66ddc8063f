#pragma once
#include <QString>

// The desktop's wish for less motion: GTK's "gtk-enable-animations = false" in
// <configHome>/gtk-3.0/settings.ini, which GNOME's reduce-animation switch and other desktops write.
namespace DesktopMotion {
bool reduced(const QString& configHome);
}
