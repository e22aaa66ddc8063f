#pragma once
#include <QHash>
#include <QString>

// The keys of a desktop entry file's "[Desktop Entry]" group (values as written, not unescaped);
// empty when the file cannot be read.
namespace DesktopEntry {
QHash<QString, QString> read(const QString& path);
}
