#pragma once
#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The icon of another application by the name a capture record gives it (its window class, such as
// "XTerm" or "firefox"), from the installed desktop entries. Every answer, including none, is kept
// for the rest of the process. GUI thread only.
namespace AppIcons {
std::optional<QIcon> icon(const QString& name);

// The entry whose StartupWMClass or Name is exactly `name` (case-sensitive), searched in the
// "applications" folders under `dataDirs` in order; its icon, or none.
std::optional<QIcon> find(const QString& name, const QStringList& dataDirs);

// The remembering behind icon(), over any lookup.
class Cache {
public:
    explicit Cache(std::function<std::optional<QIcon>(const QString&)> lookup) : lookup_(std::move(lookup)) {}
    std::optional<QIcon> icon(const QString& name);

private:
    std::function<std::optional<QIcon>(const QString&)> lookup_;
    QHash<QString, std::optional<QIcon>> answers_;
};
}
