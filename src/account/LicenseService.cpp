// The account-service side of License: addresses, the network session, the requests and the denial.
#include "account/Account.h"
#include "account/License.h"
#include "base/FileTrouble.h"
#include "base/L.h"
#include "net/CloudHosts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QThreadStorage>
#include <qcoro/qcoronetworkreply.h>

namespace License {

namespace {

// A missing field and a field of another type both come back as nothing, while an empty string
// counts as present.
std::optional<QString> stringField(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

// The strict reader for replies that must carry an object: broken JSON, an empty body and a
// top-level array all throw DecodeError. Fail::decode is lenient instead, since an error reply
// need not be JSON at all.
QJsonObject objectBody(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw DecodeError(("The reply is not a JSON object: " + error.errorString()).toStdString());
    return doc.object();
}

// The cache is neither read nor written for these requests, so a reply reflects the account as the
// server sees it now.
QNetworkRequest request(const QUrl& url) {
    QNetworkRequest r(url);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return r;
}

// Without a stored token the header is left out and the request can still be sent; the server then
// decides how to answer.
void authorize(QNetworkRequest& r) {
    if (auto token = storedToken()) r.setRawHeader("Authorization", "Bearer " + token->toUtf8());
}

}  // namespace

QUrl web() { return CloudHosts::web(); }

// The trailing slash matters: resolving a relative path replaces whatever follows the last slash,
// so "v1/" with "me" ends in "v1/me", while "v1" would itself be replaced.
QUrl base() { return web().resolved(QUrl(QStringLiteral("v1/"))); }

// send() refuses a URL that fails this test before anything goes out, and WebLogin::start applies
// it to the login page. Plain http passes just for a loopback host, whose traffic stays on this
// computer.
bool secureEnough(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && CloudHosts::isLoopbackHost(url.host()));
}

QNetworkAccessManager& session() {
    // One manager per thread (a manager serves only its own thread); nothing of it reaches the disk.
    static QThreadStorage<QNetworkAccessManager*> managers;
    if (!managers.hasLocalData()) {
        auto* manager = new QNetworkAccessManager;
        manager->setCookieJar(new QNetworkCookieJar(manager));
        // Decided once, when the thread's manager is created; a later change of the web() host
        // does not alter it.
        if (CloudHosts::isLoopbackHost(web().host())) manager->setProxy(QNetworkProxy::NoProxy);
        // The thread storage owns the manager from here on and deletes it when the thread ends.
        managers.setLocalData(manager);
    }
    return *managers.localData();
}

// A body that is not a JSON object gives an empty Fail rather than an exception, so the HTTP
// status still reaches the caller through problem().
Fail Fail::decode(const QByteArray& body) {
    Fail fail;
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject()) return fail;
    const QJsonObject o = doc.object();
    fail.reason = stringField(o, "reason");
    fail.error = stringField(o, "error");
    const QJsonValue retry = o.value(QLatin1String("retry_after"));
    // toInt() gives 0 for a number that is not a whole int, so the comparison filters it: 30 is
    // kept, 1.5 is compared with 0 and dropped, and a real 0 passes.
    if (retry.isDouble() && retry.toDouble() == double(retry.toInt())) fail.retryAfter = retry.toInt();
    return fail;
}

// The email is the one required field. Any other field that is missing or has the wrong type keeps
// its default and does not fail the sign-in profile.
Me Me::decode(const QByteArray& body) {
    const QJsonObject o = objectBody(body);
    const auto email = stringField(o, "email");
    if (!email) throw DecodeError("The profile reply has no \"email\".");
    Me me;
    me.email = *email;
    me.name = stringField(o, "name");
    me.accountID = stringField(o, "account_id");
    if (const QJsonValue logins = o.value(QLatin1String("logins")); logins.isArray()) {
        QStringList list;
        for (const QJsonValue& v : logins.toArray())
            if (v.isString()) list << v.toString();
        me.logins = list;
    }
    if (const QJsonValue caps = o.value(QLatin1String("capabilities")); caps.isObject()) me.capabilities = caps.toObject();
    return me;
}

// The server's own reason wins; without one the status stands in, so a 503 with an HTML body
// becomes "http_503".
Problem problem(int status, const QByteArray& body) {
    const Fail fail = Fail::decode(body);
    return Problem(status, fail.reason.value_or(QStringLiteral("http_%1").arg(status)), fail.error, fail.retryAfter);
}

// The arguments are taken by value because the coroutine outlives the caller's temporaries once it
// suspends. Any HTTP status is returned as a Reply for the caller to judge; a Problem with status
// 0 means that no HTTP answer was obtained.
QCoro::Task<Reply> send(QNetworkRequest r, QByteArray verb, QByteArray body) {
    if (!secureEnough(r.url()))
        throw Problem(0, QStringLiteral("insecure_url"), QStringLiteral("Plain http is allowed only for loopback addresses."));
    // Qt aborts the transfer after 15000 ms without progress, so a stalled server cannot keep the
    // coroutine suspended for good.
    r.setTransferTimeout(15000);
    // Tokens and passwords travel in these requests: never to another origin.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // The manager owns the reply and may delete it during the wait; the QPointer turns null then,
    // which is tested before the reply is used again.
    QPointer<QNetworkReply> reply = session().sendCustomRequest(r, verb, body);
    co_await qCoro(reply.get()).waitForFinished();
    if (!reply) throw Problem(0, QStringLiteral("network"), QStringLiteral("The request was abandoned."));
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP error status still carries its body; only a reply without any status is a transport failure.
    if (!status.isValid()) throw Problem(0, QStringLiteral("network"), reply->errorString());
    co_return Reply{status.toInt(), reply->readAll()};
}

// Give the path without a leading slash, as "/me" would resolve against the host and lose "v1/". A
// 2xx reply must hold a JSON object, and any other status throws the Problem built from its body.
QCoro::Task<QJsonObject> call(QString path, QByteArray method, std::optional<QJsonObject> body, bool auth,
                              std::optional<QString> requestID) {
    QNetworkRequest r = request(base().resolved(QUrl(path)));
    if (auth) authorize(r);
    if (requestID) r.setRawHeader("x-vorn-request-id", requestID->toUtf8());
    QByteArray bytes;
    if (body) {
        r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        bytes = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    }
    const Reply reply = co_await send(r, method, bytes);
    if (reply.status < 200 || reply.status > 299) throw problem(reply.status, reply.body);
    co_return objectBody(reply.body);
}

// Sent without authorization, since this call is what obtains the token. The token is handed back,
// not stored here.
QCoro::Task<QString> exchange(QString code, QString verifier) {
    const QJsonObject body{{"code", code}, {"device_id", deviceID()}, {"code_verifier", verifier}};
    const QJsonObject reply = co_await call(QStringLiteral("auth/exchange"), "POST", body, false);
    const auto token = stringField(reply, "token");
    if (!token) throw DecodeError("The exchange reply has no \"token\".");
    co_return *token;
}

QCoro::Task<Me> me() {
    QNetworkRequest r = request(base().resolved(QUrl(QStringLiteral("me"))));
    authorize(r);
    const Reply reply = co_await send(r, "GET");
    if (reply.status < 200 || reply.status > 299) throw problem(reply.status, reply.body);
    co_return Me::decode(reply.body);
}

// Acts on a 401 alone. With an expected token, the denial counts just for that token, so a late
// reply to an old request cannot sign out a newer session.
void deny(int code, const QString& reason, const std::optional<QString>& expectedToken) {
    if (code != 401) return;
    const Denial denial{reason};
    std::optional<QString> aside;
    {
        std::lock_guard credential(credentialLock());
        // The file is compared under the same lock that covers setting the denial and moving the
        // file, so both act on the token that was compared.
        if (expectedToken && read(tokenFile()) != expectedToken) return;
        setDenied(denial);
        aside = keepAsideUnlocked();
    }
    // The refused token stays, for whoever looks into why (a damaged file looks just like this).
    if (aside) FileTrouble::movedAside(L("服务器不再接受这台电脑上保存的登录信息，已退出登录；原文件另存为 %@。请重新登录。", *aside));
    // Account is told from the application object's thread, after this function has returned,
    // whichever thread the refusal came in on.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [denial, expectedToken] {
            if (expectedToken) {
                const auto now = storedToken();
                if (now && now != expectedToken) return;  // a new sign-in replaced it meanwhile
            }
            Account::shared().denied(denial);
        },
        Qt::QueuedConnection);
}

}  // namespace License
