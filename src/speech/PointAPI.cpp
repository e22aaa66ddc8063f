/*
 * Sends a finished transcript with its context to the cloud for clean-up and decodes the reply,
 * and can ping the same service ahead of time. Both requests need a token and a base address, and
 * go out through the calling thread's network manager. compose builds its JSON with body, waits
 * for the reply, logs the outcome, and then either throws or returns a Result. When an output
 * language was asked for, the reply must also pass honours.
 */
#include "speech/PointAPI.h"

#include "account/License.h"
#include "base/JsonNumber.h"
#include "base/Lang.h"
#include "speech/Vocab.h"
#include "base/PointLog.h"
#include "net/CloudHosts.h"
#include "account/CloudToken.h"
#include "net/NetTrace.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QThreadStorage>
#include <qcoro/qcoronetworkreply.h>

#include <cmath>

namespace PointAPI {

namespace {
constexpr int kTimeoutMs = 60000;

QNetworkAccessManager& session() {
    // One manager per thread (a manager serves only its own thread), nothing cached.
    static QThreadStorage<QNetworkAccessManager*> managers;
    if (!managers.hasLocalData()) {
        auto* manager = new QNetworkAccessManager;
        manager->setCache(nullptr);
        // The thread storage owns the manager from here and deletes it when the thread ends.
        managers.setLocalData(manager);
    }
    return *managers.localData();
}

QNetworkRequest request(const QUrl& url, const QString& token) {
    QNetworkRequest r(url);
    r.setTransferTimeout(kTimeoutMs);
    // A redirect would carry the token (and a re-posted body) to whatever host it names: a 3xx fails.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    r.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return r;
}

// Has to run before the request is sent, because the proxy is a property of the manager and not of
// a single request.
void directForLoopback(const QUrl& url) {
    if (CloudHosts::isLoopbackHost(url.host())) session().setProxy(QNetworkProxy::NoProxy);
}

// The three readers share one rule: a missing or null key gives nullopt, while a value of another
// type throws, so a malformed reply is not mistaken for one that omits a field.
std::optional<QString> optString(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    if (!v.isString()) throw DecodeError();
    return v.toString();
}

std::optional<bool> optBool(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    if (!v.isBool()) throw DecodeError();
    return v.toBool();
}

std::optional<qint64> optInt(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    // JSON has only one number type, so wholeness is tested by value: 12.0 passes and 12.5 throws.
    if (!v.isDouble() || v.toDouble() != std::trunc(v.toDouble())) throw DecodeError();
    return JsonNumber::whole(v);  // a timing too large to hold is left out
}

QString stamp(double seconds) { return QString::number(seconds, 'f', 3); }
}  // namespace

Result Result::decode(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject()) throw DecodeError();
    const QJsonObject o = doc.object();
    const auto raw = optString(o, "raw");
    const auto text = optString(o, "text");
    // Only these two keys are required. An empty string still counts as present.
    if (!raw || !text) throw DecodeError();
    Result r;
    r.raw = *raw;
    r.text = *text;
    r.ms = optInt(o, "ms");
    r.llmMs = optInt(o, "llm_ms");
    r.degraded = optBool(o, "degraded");
    r.outputLang = optString(o, "output_lang");
    r.outputStatus = optString(o, "output_status");
    r.usable = optBool(o, "usable");
    return r;
}

std::optional<QString> token() { return CloudToken::read(); }

void warm() {
    const auto t = token();
    const auto base = CloudHosts::pointBase();
    if (!t || !base) return;
    const QUrl url = base->resolved(QUrl(QStringLiteral("warm")));
    directForLoopback(url);
    QNetworkReply* reply = session().get(request(url, *t));
    // Nobody waits for this reply or looks at its status; it only has to free itself once it
    // finishes.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

double twoDecimals(double value) { return std::round(value * 100) / 100; }

// A piece knows only its start, so it ends where the next one begins, and the last ends at the
// recording's duration. Pieces at 0 and 1.234 in a 3 s recording become 0 to 1.23 and 1.23 to 3.
QJsonObject body(const Request& r) {
    QJsonArray segments;
    QString raw;
    for (qsizetype i = 0; i < r.pieces.size(); ++i) {
        const double start = r.pieces[i].at;
        // The max keeps the last segment from ending before it starts when the duration is shorter
        // than its start.
        const double end = i + 1 < r.pieces.size() ? r.pieces[i + 1].at : std::max(start, r.duration);
        segments.append(QJsonObject{{"text", r.pieces[i].text}, {"start", twoDecimals(start)}, {"end", twoDecimals(end)}});
        raw += r.pieces[i].text;
    }
    QJsonObject o{{"segments", segments},     {"raw", raw},   {"marks", r.marks},
                  {"dur", twoDecimals(r.duration)}, {"vocab", r.vocab.join(',')}, {"lang", r.lang}};
    // Both keys depend on a chosen language; without one, neither is sent.
    if (r.outputLanguage) {
        o.insert("output_lang", *r.outputLanguage);
        o.insert("protected_vocab", QJsonArray::fromStringList(r.personalWords));
    }
    if (r.place) o.insert("context", r.place->json());
    return o;
}

// An absent field counts against the reply for language, status and usable, but not for degraded:
// only an explicit true there rejects it.
bool honours(const Result& result, const QString& outputLanguage) {
    return result.outputLang == outputLanguage && result.outputStatus == QLatin1String("completed") &&
           result.usable == true && result.degraded != true;
}

// Parameters are taken by value because the coroutine still reads them after suspending, when the
// caller's objects may be gone. The token and address checks come first, so neither failure sends
// anything.
QCoro::Task<Result> compose(QList<LocalSpeech::Piece> pieces, double duration, QJsonArray marks,
                            std::optional<Whereabouts> place, std::optional<QString> outputLanguage, QUuid operationID) {
    const auto t = token();
    if (!t) throw Failure(QStringLiteral("没有令牌"));
    const auto base = CloudHosts::pointBase();
    if (!base) throw TransportError(QStringLiteral("the API host must use https"));
    Request r{pieces, duration, marks, place, outputLanguage, Lang::current().rawValue(), Vocab::words(),
              Vocab::personalWords()};
    const QUrl url = base->resolved(QUrl(QStringLiteral("compose")));
    QNetworkRequest req = request(url, *t);
    req.setRawHeader("x-vorn-operation-id", operationID.toString(QUuid::WithoutBraces).toLower().toUtf8());
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    directForLoopback(url);

    const double sentAt = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    NetTrace trace;
    // The manager owns the reply and could delete it during the wait; the QPointer then turns
    // null, which is checked before the reply is touched again.
    QPointer<QNetworkReply> reply = session().post(req, QJsonDocument(body(r)).toJson(QJsonDocument::Compact));
    trace.watch(reply);
    co_await qCoro(reply.get()).waitForFinished();
    if (!reply) throw TransportError(QStringLiteral("the request was abandoned"));
    reply->deleteLater();
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status attribute means no HTTP response arrived, as with a failed connection, so this is
    // a transport error. A redirect does have a status and ends in the non-200 branch below.
    if (!statusAttr.isValid()) {
        PointLog::write(QStringLiteral("compose 发出 %1 · %2 · 失败 %3").arg(stamp(sentAt), trace.summary(), reply->errorString()));
        throw TransportError(reply->errorString());
    }
    const int status = statusAttr.toInt();
    const QByteArray bytes = reply->readAll();
    // This parse is lenient because error pages and broken bodies must be logged too: they give an
    // empty object, and a missing server time is logged as -1.
    const QJsonObject json = QJsonDocument::fromJson(bytes).object();
    const QJsonValue serverMs = json.value("ms");
    const int ms = serverMs.isDouble() && serverMs.toDouble() == std::trunc(serverMs.toDouble()) ? serverMs.toInt() : -1;
    PointLog::write(QStringLiteral("compose 发出 %1 · %2 字 · %3 · 服务器 %4ms · HTTP %5")
                        .arg(stamp(sentAt))
                        .arg(pieces.size())
                        .arg(trace.summary())
                        .arg(ms)
                        .arg(status));
    if (status != 200) {
        const QJsonValue error = json.value("error");
        // Passes on the token this request was sent with, not a fresh read, since the stored one
        // may have changed during the wait.
        License::deny(status, json.value("reason").toString(), *t);
        throw Failure(QStringLiteral("服务器 ") + QString::number(status) +
                      (error.isString() ? QStringLiteral(": ") + error.toString() : QString()));
    }
    // The strict decode runs only for a 200, so an error body is reported with its status and not
    // as a DecodeError.
    Result result = Result::decode(bytes);
    if (outputLanguage && !honours(result, *outputLanguage)) throw Failure(QStringLiteral("output_language_failed"));
    co_return result;
}

}  // namespace PointAPI
