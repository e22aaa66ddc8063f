#include "net/CloudHosts.h"

#include "account/License.h"

namespace {
// Where the stand-in's API host listens when nothing else is configured (the web host is one below).
constexpr auto defaultApi = "http://127.0.0.1:47181/";

QUrl withSlash(QUrl url) {
    if (!url.path().endsWith('/')) url.setPath(url.path() + '/');
    return url;
}
}

namespace CloudHosts {

QUrl api() {
    const QString configured = qEnvironmentVariable("VORNTIDE_API_URL");
    return withSlash(QUrl(configured.isEmpty() ? QString::fromLatin1(defaultApi) : configured));
}

bool safe(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss")) return true;
    return (scheme == QLatin1String("http") || scheme == QLatin1String("ws")) && License::isLoopbackHost(url.host());
}

std::optional<QUrl> streamOverride(const QString& value) {
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("ws") && scheme != QLatin1String("wss")) return std::nullopt;
    if (url.host().isEmpty() || !License::isLoopbackHost(url.host())) return std::nullopt;
    return url;
}

std::optional<QUrl> stream() {
    if (qEnvironmentVariableIsSet("DUZIVO_STREAM_URL")) {
        if (auto url = streamOverride(qEnvironmentVariable("DUZIVO_STREAM_URL"))) return url;
    }
    QUrl url = api().resolved(QUrl(QStringLiteral("api/dovrin/stream")));
    const QString scheme = url.scheme().toLower();
    url.setScheme(scheme == QLatin1String("https") ? QStringLiteral("wss")
                  : scheme == QLatin1String("http") ? QStringLiteral("ws")
                                                    : scheme);
    if (!safe(url)) return std::nullopt;
    return url;
}

std::optional<QUrl> pointBase() {
    const QUrl url = api().resolved(QUrl(QStringLiteral("api/dovrin/")));
    if (!safe(url)) return std::nullopt;
    return url;
}

}  // namespace CloudHosts
