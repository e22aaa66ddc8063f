#include "platform/xdg/XdgAutostart.h"

#include "platform/PrivateFile.h"
#include "platform/xdg/DesktopEntry.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString entryName = QStringLiteral("autostart/vorntide.desktop");

// The program an Exec line starts: its first argument, unescaped and unquoted.
QString execProgram(const QString& exec) {
    QString value;  // the general string escapes first
    for (int i = 0; i < exec.size(); ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size() && exec[i + 1] == '\\') {
            value += '\\';
            ++i;
        } else {
            value += exec[i];
        }
    }
    QString program;
    if (!value.startsWith('"')) return value.section(' ', 0, 0).replace(QLatin1String("%%"), QLatin1String("%"));
    for (int i = 1; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            program += value[++i];
        } else if (value[i] == '"') {
            break;
        } else {
            program += value[i];
        }
    }
    return program.replace(QLatin1String("%%"), QLatin1String("%"));
}

bool isOff(const QHash<QString, QString>& keys) {
    return keys.value("Hidden") == QLatin1String("true") ||
           keys.value("X-GNOME-Autostart-enabled") == QLatin1String("false");
}
}  // namespace

namespace {
QString& chosenProgram() {
    static QString program;
    return program;
}
}  // namespace

void LoginItemService::setProgram(const QString& path) { chosenProgram() = path; }

XdgAutostart::XdgAutostart(QString program, QString configHome, QStringList systemDirs)
    : program_(std::move(program)), configHome_(std::move(configHome)), systemDirs_(std::move(systemDirs)) {}

XdgAutostart XdgAutostart::forThisProcess(const QString& configHome) {
    QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(':', Qt::SkipEmptyParts);
    if (dirs.isEmpty()) dirs << QStringLiteral("/etc/xdg");
    // An isolated run sees no system entries: it must not depend on the machine it runs on.
    if (qEnvironmentVariableIsSet("CFFIXED_USER_HOME")) dirs.clear();
    const QString program = chosenProgram().isEmpty() ? QCoreApplication::applicationFilePath() : chosenProgram();
    return XdgAutostart(program, configHome, dirs);
}

QString XdgAutostart::entryPath() const { return configHome_ + "/" + entryName; }

QString XdgAutostart::systemEntry() const {
    for (const QString& dir : systemDirs_) {
        const QString path = dir + "/" + entryName;
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

QString XdgAutostart::execQuoted(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted = '"' + quoted + '"';
    // The general string escape applies on top of the quoting; "%" starts a field code.
    return quoted.replace('\\', QLatin1String("\\\\")).replace('%', QLatin1String("%%"));
}

QString XdgAutostart::entryText(const QString& program) {
    for (const QChar c : program)
        if (c.category() == QChar::Other_Control) return {};
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Vorn Tide\n"
               "Exec=%1 --quiet\n"
               "Terminal=false\n"
               "X-GNOME-Autostart-enabled=true\n")
        .arg(execQuoted(program));
}

LoginItemService::Status XdgAutostart::status() const {
    QString path = entryPath();
    if (!QFileInfo::exists(path)) path = systemEntry();
    if (path.isEmpty()) return Status::notRegistered;
    const auto keys = DesktopEntry::read(path);
    if (keys.isEmpty() || isOff(keys)) return Status::notRegistered;
    const QFileInfo program(execProgram(keys.value("Exec")));
    if (!program.isAbsolute()) return Status::enabled;  // found on the PATH at login
    return program.isExecutable() ? Status::enabled : Status::notFound;
}

bool XdgAutostart::change(bool on) {
    const QString path = entryPath();
    QString text;
    if (on) {
        text = entryText(program_);
        if (text.isEmpty()) return false;
    } else if (!systemEntry().isEmpty()) {
        text = QStringLiteral("[Desktop Entry]\nType=Application\nName=Vorn Tide\nHidden=true\n");
    } else {
        return !QFileInfo::exists(path) || QFile::remove(path);
    }
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    return PrivateFile::replace(path, text.toUtf8(), PrivateFile::Mode::userFile).inPlace();
}

bool XdgAutostart::openSettings() {
    const QString folder = QFileInfo(entryPath()).path();
    QDir().mkpath(folder);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
