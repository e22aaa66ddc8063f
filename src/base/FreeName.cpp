/*
 * Probes the folder for names until one is free, without creating the file.
 */
#include "base/FreeName.h"

#include <QFileInfo>

namespace FreeName {
QString pick(const QString& dir, const QString& base, const QString& ext) {
    const QString suffix = ext.isEmpty() ? QString() : "." + ext;
    QString name = base + suffix;
    // exists() follows links, so a dangling one needs isSymLink().
    for (int n = 2; QFileInfo(dir + "/" + name).exists() || QFileInfo(dir + "/" + name).isSymLink(); ++n)
        name = QStringLiteral("%1 %2%3").arg(base).arg(n).arg(suffix);
    return name;
}
}
