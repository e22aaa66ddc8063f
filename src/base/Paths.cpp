#include "base/Paths.h"

#include "base/FileTrouble.h"
#include "base/L.h"
#include "platform/PrivateFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QString env(const char* name) { return qEnvironmentVariable(name); }

// XDG variables are honoured only when no isolated home is set and they are absolute.
QString xdg(const char* name, const QString& fallback) {
    if (!env("CFFIXED_USER_HOME").isEmpty()) return Paths::home() + "/" + fallback;
    const QString v = env(name);
    return (!v.isEmpty() && QDir::isAbsolutePath(v)) ? v : Paths::home() + "/" + fallback;
}

bool isOurPrivateDir(const QString& path) {
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}
}

namespace Paths {
QString home() {
    const QString fixed = env("CFFIXED_USER_HOME");
    return fixed.isEmpty() ? QDir::homePath() : fixed;
}
QString dataHome() { return xdg("XDG_DATA_HOME", ".local/share"); }
QString stateHome() { return xdg("XDG_STATE_HOME", ".local/state"); }
QString configHome() { return xdg("XDG_CONFIG_HOME", ".config"); }
QString support() { return dataHome() + "/Dovrin"; }
QString logs() { return stateHome() + "/Dovrin"; }
QString config() { return configHome() + "/Dovrin"; }

QString pictures() {
    if (!env("CFFIXED_USER_HOME").isEmpty()) return home() + "/Pictures";
    const QString p = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return p.isEmpty() ? home() + "/Pictures" : p;
}
QString desktop() {
    if (!env("CFFIXED_USER_HOME").isEmpty()) return home() + "/Desktop";
    const QString p = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return p.isEmpty() ? home() + "/Desktop" : p;
}

bool ensurePrivateDir(const QString& path) { return PrivateFile::ensureDir(path); }

namespace {
// The usual scratch folder, made and checked; empty when it cannot be made safe.
QString sharedScratch() {
    const QString runtime = env("XDG_RUNTIME_DIR");
    QString dir = (!runtime.isEmpty() && isOurPrivateDir(runtime)) ? runtime + "/dovrin"
                                                                   : QString("/tmp/dovrin-%1").arg(geteuid());
    QDir().mkdir(dir);  // never mkpath into a shared folder: the parent must already exist
    if (isOurPrivateDir(dir)) return dir;
    // Tighten a folder we own but that lost its mode; refuse anything else (a link, another user's).
    struct stat st {};
    const QByteArray p = QFile::encodeName(dir);
    if (lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return {};
    if (chmod(p.constData(), 0700) != 0) return {};
    return dir;
}
}  // namespace

QString cacheHome() { return xdg("XDG_CACHE_HOME", ".cache"); }

QString modelVerdicts() { return cacheHome() + "/Dovrin/recognition-models.json"; }

QString privateTemp() {
    const QString usual = sharedScratch();
    if (!usual.isEmpty()) return usual;
    // Someone else holds or links the usual name: our own cache home still gives every instance the same
    // private folder, so the single-instance lock and the recordings keep working.
    const QString fallback = cacheHome() + "/Dovrin/tmp";
    if (!ensurePrivateDir(fallback)) return {};
    FileTrouble::tell(QStringLiteral("privateTemp"), L("临时文件夹不安全，已改用 %@", fallback));
    return fallback;
}

QString dataDir() {
    const QString over = env("VORNTIDE_DATA_DIR");
    if (!over.isEmpty()) return over;
    const QString beside = QCoreApplication::applicationDirPath() + "/../share/vorntide";
    if (QFileInfo::exists(beside)) return QDir::cleanPath(beside);
    return QStringLiteral(VORNTIDE_BUILD_DATA_DIR);
}
}
