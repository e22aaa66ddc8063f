#include "platform/xdg/DesktopEntry.h"

#include <QFile>

namespace DesktopEntry {
QHash<QString, QString> read(const QString& path) {
    QFile file(path);
    QHash<QString, QString> keys;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('[')) {
            inGroup = line == QLatin1String("[Desktop Entry]");
        } else if (inGroup && line.contains('=') && !line.startsWith('#')) {
            const int eq = line.indexOf('=');
            keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
        }
    }
    return keys;
}
}
