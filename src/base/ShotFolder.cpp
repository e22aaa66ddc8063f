#include "base/ShotFolder.h"

#include "base/L.h"
#include "base/Paths.h"

#include <QDir>

namespace ShotFolder {
QString path() {
    static const QString folder = [] {
        const QString over = qEnvironmentVariable("DUZIVO_SHOTS_DIR");
        if (!over.isEmpty()) return over;
        const QString base = Paths::pictures() + '/';
        if (QDir(base + QStringLiteral("截图")).exists()) return base + QStringLiteral("截图");
        return base + L("截图");
    }();
    return folder;
}
}
