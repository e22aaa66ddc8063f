/*
 * Works out the web and API base addresses from the environment, with loopback defaults, and
 * derives the stream and request addresses from the API base. The derived addresses are checked
 * before they are handed out, and a refused one comes back as nullopt. web() is fixed at its first
 * call, while api(), and with it stream() and pointBase(), reads the environment each time.
 */
#include "net/CloudHosts.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>

namespace {
// Where the stand-in's hosts listen when nothing else is configured.
constexpr auto defaultWeb = "http://127.0.0.1:47180/";
constexpr auto defaultApi = "http://127.0.0.1:47181/";

QUrl withSlash(QUrl url) {
    if (!url.path().endsWith('/')) url.setPath(url.path() + '/');
    return url;
}

// The port counts only with the flag on the command line. 99999 passes the digit pattern but not
// the range, and gives nothing.
std::optional<int> switchTestPort() {
    if (!QCoreApplication::arguments().contains(QStringLiteral("--account-switch-test"))) return std::nullopt;
    const QString text = qEnvironmentVariable("DUZIVO_SWITCH_TEST_PORT");
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch()) return std::nullopt;
    const int port = text.toInt();
    return port >= 1 && port <= 65535 ? std::optional(port) : std::nullopt;
}
}

namespace CloudHosts {

QUrl web() {
    static const QUrl url = [] {
        if (auto port = switchTestPort()) return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(*port));
        const QString configured = qEnvironmentVariable("VORNTIDE_WEB_URL");
        return withSlash(QUrl(configured.isEmpty() ? QString::fromLatin1(defaultWeb) : configured));
    }();
    return url;
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QUrl api() {
    const QString configured = qEnvironmentVariable("VORNTIDE_API_URL");
    return withSlash(QUrl(configured.isEmpty() ? QString::fromLatin1(defaultApi) : configured));
}

bool safe(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss")) return true;
    return (scheme == QLatin1String("http") || scheme == QLatin1String("ws")) && isLoopbackHost(url.host());
}

std::optional<QUrl> streamOverride(const QString& value) {
    const QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("ws") && scheme != QLatin1String("wss")) return std::nullopt;
    // Stricter than safe(): even wss must point at a loopback host here.
    if (url.host().isEmpty() || !isLoopbackHost(url.host())) return std::nullopt;
    return url;
}

std::optional<QUrl> stream() {
    if (qEnvironmentVariableIsSet("DUZIVO_STREAM_URL")) {
        // A set but refused override is ignored, and the address falls back to the API host.
        if (auto url = streamOverride(qEnvironmentVariable("DUZIVO_STREAM_URL"))) return url;
    }
    QUrl url = api().resolved(QUrl(QStringLiteral("api/dovrin/stream")));
    const QString scheme = url.scheme().toLower();
    // Any other scheme is kept, so "ftp" reaches safe() unchanged and is refused there.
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
