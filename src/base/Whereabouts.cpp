/*
 * Turns a capture's place into a JSON object or a caption, with title and url passing the same
 * filter in both.
 */
#include "base/Whereabouts.h"

#include <QStringList>

namespace {
// An absent or empty value is left out rather than sent empty.
std::optional<QString> known(const std::optional<QString>& v) {
    return v && !v->isEmpty() ? v : std::nullopt;
}
}

QJsonObject Whereabouts::json() const {
    QJsonObject o{{QStringLiteral("app"), app}};
    if (auto t = known(title)) o.insert(QStringLiteral("title"), *t);
    if (auto u = known(url)) o.insert(QStringLiteral("url"), *u);
    return o;
}

QString Whereabouts::line() const {
    // The application name is not filtered; alone, it gives a caption without a separator.
    QStringList parts{app};
    if (auto t = known(title)) parts << *t;
    if (auto u = known(url)) parts << *u;
    return QStringLiteral("（在 ") + parts.join(QStringLiteral(" · ")) + QStringLiteral("）");
}
