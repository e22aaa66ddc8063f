#include "platform/Readiness.h"

#include "platform/Accessibility.h"
#include "platform/audio/SoundServer.h"
#include "platform/x11/X11Readiness.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>

namespace Readiness {
bool accessibility() { return Accessibility::shared().trusted() && X11Readiness::xtest(); }

void enableAccessibility() {
    QDBusMessage set = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    set << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled") << QVariant::fromValue(QDBusVariant(true));
    QDBusConnection::sessionBus().call(set, QDBus::Block, 1000);
}

bool canList(const QString& folder) {
    if (folder.isEmpty()) return false;
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) return false;
    QDir dir(folder);
    dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    return dir.isReadable();
}

bool x11Session(const QString& waylandDisplay, const QString& sessionType) {
    return waylandDisplay.isEmpty() && sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) != 0;
}

bool x11Session() {
    return x11Session(qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_SESSION_TYPE"));
}

bool xinput2() { return X11Readiness::xinput2(); }

namespace {
std::optional<bool> wavMicrophone() {
    const QString wav = qEnvironmentVariable("VORNTIDE_AUDIO_WAV");
    if (wav.isEmpty()) return std::nullopt;
    const QFileInfo info(wav);
    return info.isFile() && info.isReadable();
}
}  // namespace

bool microphone() {
    if (const auto wav = wavMicrophone()) return *wav;
    return SoundServer::firstInput().has_value();
}

bool microphoneSeen() {
    if (const auto wav = wavMicrophone()) return *wav;
    return SoundServer::defaultInput().has_value();
}
}
