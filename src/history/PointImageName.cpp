/*
 * Builds the file-name prefixes of capture images on first use and returns those same values ever
 * after.
 */
#include "history/PointImageName.h"

#include "base/L.h"

namespace PointImageName {
QString prefix() {
    static const QString p = L("圈来讲") + u' ';
    return p;
}

const QStringList& prefixes() {
    static const QStringList list = [] {
        QStringList out{prefix(), QStringLiteral("圈来讲 ")};
        out.removeDuplicates();
        return out;
    }();
    return list;
}
}
