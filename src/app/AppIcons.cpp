#include "app/AppIcons.h"

#include "platform/xdg/DesktopEntry.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppIcons {
namespace {
// The keys of an entry that matter here.
struct Entry {
    QString name, wmClass, icon;
    bool hidden = false;
};

Entry read(const QString& path) {
    const auto keys = DesktopEntry::read(path);
    return {keys.value("Name"), keys.value("StartupWMClass"), keys.value("Icon"),
            keys.value("NoDisplay") == QLatin1String("true") || keys.value("Hidden") == QLatin1String("true")};
}

std::optional<QIcon> iconOf(const Entry& e) {
    if (e.icon.isEmpty()) return std::nullopt;
    const QIcon icon = QFileInfo(e.icon).isAbsolute() ? QIcon(e.icon) : QIcon::fromTheme(e.icon);
    if (icon.isNull()) return std::nullopt;
    return icon;
}
}  // namespace

std::optional<QIcon> find(const QString& name, const QStringList& dataDirs) {
    if (name.isEmpty()) return std::nullopt;
    for (const QString& dir : dataDirs) {
        QDirIterator it(dir + "/applications", {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const Entry e = read(it.next());
            if (e.hidden || (e.wmClass != name && e.name != name)) continue;
            if (auto icon = iconOf(e)) return icon;
        }
    }
    return std::nullopt;
}

std::optional<QIcon> Cache::icon(const QString& name) {
    const auto known = answers_.constFind(name);
    if (known != answers_.constEnd()) return *known;
    const auto answer = lookup_(name);
    answers_.insert(name, answer);
    return answer;
}

std::optional<QIcon> icon(const QString& name) {
    static Cache cache([](const QString& n) {
        QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        return find(n, dirs);
    });
    return cache.icon(name);
}
}
