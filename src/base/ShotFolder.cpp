#include "base/ShotFolder.h"

#include "base/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace ShotFolder {
QString path() {
    static const QString folder = resolve(Paths::pictures(), qEnvironmentVariable("DUZIVO_SHOTS_DIR"), Lang::current());
    return folder;
}

QString resolve(const QString& pictures, const QString& over, Lang interface) {
    if (!over.isEmpty()) return over;
    const QString source = QStringLiteral("截图");
    QStringList names{source, interface.templateFor(source)};
    for (const Lang& lang : Lang::allCases())
        if (lang != Lang::system) names << lang.templateFor(source);
    names.removeDuplicates();
    const QString base = pictures + '/';
    for (const QString& name : names)
        if (QFileInfo(base + name).isDir()) return base + name;
    return base + interface.templateFor(source);
}
}  // namespace ShotFolder
