/*
 * Turns one operation call into one HTTP exchange and sorts the outcome into a body, a refusal or
 * a transport failure. request() checks the base address, builds the URL and headers, waits for
 * the reply without blocking the thread and returns the body only for status 200. acknowledge()
 * goes through request() and then reads the "ok" flag itself.
 */
#include "delivery/CreditDeliveryClient.h"

#include "delivery/CreditDeliveryResult.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace {
constexpr int kTimeoutMs = 15000;

// One manager per thread: in memory only, no cookies, no cache, no proxy for a loopback service.
QNetworkAccessManager* threadSession() {
    thread_local QNetworkAccessManager* manager = [] {
        auto* m = new QNetworkAccessManager;
        m->setCookieJar(nullptr);
        m->setCache(nullptr);
        return m;
    }();
    return manager;
}

// Compares the literal host, so plain http to "localhost" is refused by allowed().
bool loopback(const QUrl& url) { return url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("::1"); }

QNetworkRequest build(const QUrl& url, const QString& token, bool post) {
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    if (post) request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    return request;
}

// Stops a reply whose body grows past the cap instead of holding it all.
void watchSize(QNetworkReply* reply, std::shared_ptr<bool> tooLarge) {
    // The flag is shared because the waiting coroutine reads it after the reply has finished; with
    // the reply as context, the connection ends when the reply does.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 got, qint64) {
        if (got <= CreditDeliveryClient::kMaxBody) return;
        *tooLarge = true;
        // The flag is set first: abort() finishes the reply, and request() then has to tell this
        // stop from a network failure.
        reply->abort();
    });
}

// Without a delivery the body is an empty JSON object, so a POST still carries valid JSON.
QByteArray body(const std::optional<QUuid>& delivery) {
    QJsonObject o;
    if (delivery) o.insert(QStringLiteral("delivery_id"), lowerUuid(*delivery));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
}

CreditDeliveryClient::CreditDeliveryClient(QUrl baseURL, QString token, QNetworkAccessManager* session)
    : baseURL_(std::move(baseURL)), token_(std::move(token)), session_(session) {}

bool CreditDeliveryClient::allowed(const QUrl& base) {
    if (!base.isValid() || !base.userInfo().isEmpty() || base.hasQuery() || base.hasFragment()) return false;
    if (base.scheme() == QLatin1String("https")) return !base.host().isEmpty();
    return base.scheme() == QLatin1String("http") && loopback(base);
}

// A base path of "/api" with action "ack" gives "/api/v1/credits/operations/ID/ack"; an empty
// action ends at the ID.
QUrl CreditDeliveryClient::address(const QUrl& base, const QUuid& operation, const QString& action) {
    QUrl url = base;
    QString path = url.path();
    if (!path.endsWith('/')) path += '/';
    path += QStringLiteral("v1/credits/operations/") + lowerUuid(operation);
    if (!action.isEmpty()) path += '/' + action;
    url.setPath(path);
    return url;
}

// Arguments are taken by value because they must live in the coroutine across the wait. No member
// is read after that wait.
QCoro::Task<QByteArray> CreditDeliveryClient::request(QUuid operation, QString action, std::optional<QUuid> delivery) const {
    const QUrl base = baseURL_;
    const QString token = token_;
    QNetworkAccessManager* manager = session_ ? session_ : threadSession();
    // Thrown before a request exists, so the token is not sent to a refused address.
    if (!allowed(base)) throw Problem(0);
    const bool post = !action.isEmpty();
    QNetworkRequest request = build(address(base, operation, action), token, post);
    if (loopback(base)) manager->setProxy(QNetworkProxy::NoProxy);
    QPointer<QNetworkReply> reply = post ? manager->post(request, body(delivery)) : manager->get(request);
    const auto tooLarge = std::make_shared<bool>(false);
    watchSize(reply.get(), tooLarge);
    co_await qCoro(reply.get()).waitForFinished();
    // The reply can be deleted during the wait, for instance along with its manager; the QPointer
    // is then null.
    if (!reply) throw TransportError(int(QNetworkReply::OperationCanceledError));
    reply->deleteLater();
    // Comes before the status checks, since an aborted reply may already carry status 200.
    if (*tooLarge) throw Problem(200);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) throw TransportError(int(reply->error()));
    // Redirects are not followed, so a 302 ends here as Problem(302).
    if (status.toInt() != 200) throw Problem(status.toInt());
    const QByteArray bytes = reply->readAll();
    if (bytes.size() > kMaxBody) throw Problem(200);
    co_return bytes;
}

QCoro::Task<> CreditDeliveryClient::acknowledge(QUuid operation, QUuid delivery) const {
    const QByteArray reply = co_await request(operation, QStringLiteral("ack"), delivery);
    const QJsonDocument doc = QJsonDocument::fromJson(reply);
    const QJsonValue ok = doc.object().value(QStringLiteral("ok"));
    // No boolean "ok" is a malformed reply; an "ok" of false is a refusal.
    if (!doc.isObject() || !ok.isBool()) throw CreditDecodeError("ack reply without ok");
    if (!ok.toBool()) throw Problem(0);
}
