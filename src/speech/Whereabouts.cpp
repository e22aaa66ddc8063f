/*
 * Joins the known, non-empty parts into one caption; with none of them, "（在 ）" remains.
 */
#include "speech/Whereabouts.h"

#include <QStringList>

QString Whereabouts::line() const {
    QStringList parts;
    if (!app.isEmpty()) parts << app;
    if (title && !title->isEmpty()) parts << *title;
    if (url && !url->isEmpty()) parts << *url;
    return QStringLiteral("（在 ") + parts.join(QStringLiteral(" · ")) + QStringLiteral("）");
}
