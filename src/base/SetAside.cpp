#include "base/SetAside.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace SetAside {
std::optional<QString> move(const QString& path, const QDateTime& at) {
    const QString base = path + QStringLiteral(".bad-") + at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
        if (n > 1000) return std::nullopt;
        target = base + QStringLiteral(" %1").arg(n);
    }
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
        return std::nullopt;
    return target;
}
}
