#include "platform/SystemWake.h"

#include <QDBusConnection>

SystemWake& SystemWake::shared() {
    static SystemWake* wake = new SystemWake;  // lives for the process
    return *wake;
}

SystemWake::SystemWake() {
    QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                         QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                         this, SLOT(prepareForSleep(bool)));
}

void SystemWake::prepareForSleep(bool sleeping) {
    if (!sleeping) emit woke();
}
