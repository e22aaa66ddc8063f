/*
 * Sends one uncached GET and reduces everything that can come back to a yes or no. The coroutine
 * builds a private network manager, waits for the reply without blocking the thread's event loop,
 * and then lets a strict check judge error, status, address and body in that order.
 */
#include "net/ServiceProbe.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace {
bool sameAddress(const QUrl& a, const QUrl& b) {
    // Query and fragment are left out of the comparison. A port that is not written is -1, so an
    // explicit default port counts as different from none.
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port() && a.path() == b.path();
}

bool healthy(QNetworkReply& reply, const QUrl& asked) {
    if (reply.error() != QNetworkReply::NoError) return false;
    if (reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) return false;
    if (!sameAddress(reply.url(), asked)) return false;
    const QJsonDocument doc = QJsonDocument::fromJson(reply.readAll());
    // The comparison is typed: the text "true", the number 1 or a missing "ok" all fail. A body
    // that does not parse gives no object and fails too.
    return doc.isObject() && doc.object().value("ok") == QJsonValue(true);
}
}

namespace ServiceProbe {

// The URL is taken by value because the coroutine still needs it after suspending, when a caller's
// temporary would be gone.
QCoro::Task<bool> reachable(QUrl url, double timeoutSeconds, bool directLoopback) {
    if (directLoopback && (url.scheme() != QLatin1String("http") || url.host() != QLatin1String("127.0.0.1")))
        co_return false;
    // A manager of its own: no connection, cookie or cache is shared with another probe.
    auto manager = std::make_unique<QNetworkAccessManager>();
    manager->setCookieJar(nullptr);
    manager->setCache(nullptr);
    if (directLoopback) manager->setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // A redirect is delivered as the reply itself, so a 302 fails the status test instead of being
    // followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Seconds become whole milliseconds, 2.5 giving 2500. A timeout aborts the reply, which then
    // carries an error and counts as unreachable.
    request.setTransferTimeout(int(timeoutSeconds * 1000));
    // The guarded pointer turns null if the reply is destroyed during the wait, and that counts as
    // a no.
    QPointer<QNetworkReply> reply = manager->get(request);
    co_await qCoro(reply.get()).waitForFinished();
    const bool answer = reply && healthy(*reply, url);
    if (reply) reply->deleteLater();
    co_return answer;
}

}  // namespace ServiceProbe
