#include "updates/LaunchAnalytics.h"

#include "base/Offscreen.h"
#include "base/Paths.h"
#include "base/PrefStore.h"
#include "net/CloudHosts.h"
#include "updates/BundleInfo.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>

namespace {

bool previousPreferences() {
    const PrefStore& prefs = PrefStore::shared();
    for (const char* key : {"onboarded", "flowDone", "pointKeysV2", "keepDays", "lang"})
        if (prefs.contains(QLatin1String(key))) return true;
    return false;
}

// No cookies, cache or credentials; a redirect is the final answer and so a failure.
QCoro::Task<bool> post(LaunchAnalytics::Event event, QString device) {
    QUrl endpoint = CloudHosts::web();
    endpoint.setPath(QStringLiteral("/v1/analytics/event"));
    auto manager = std::make_unique<QNetworkAccessManager>();
    manager->setCache(nullptr);
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(8000);
    const QJsonObject body{{"event", LaunchAnalytics::raw(event)}, {"device_id", device}};
    QPointer<QNetworkReply> reply = manager->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    co_await qCoro(reply.get()).waitForFinished();
    if (!reply) co_return false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
    reply->deleteLater();
    co_return ok;
}

}  // namespace

LaunchAnalytics& LaunchAnalytics::shared() {
    static LaunchAnalytics* analytics = [] {
        auto* a = new LaunchAnalytics;
        a->enabled = allowedHere();
        a->classify = [a] { return event(a->evidence, previousPreferences()); };
        a->send = post;
        return a;
    }();
    return *analytics;
}

bool LaunchAnalytics::allowedHere() {
    if (!BundleInfo::main().isRelease()) return false;
    if (qEnvironmentVariableIsSet("DADIDU_DADUZED_ODO") || qEnvironmentVariableIsSet("CFFIXED_USER_HOME")) return false;
    if (Offscreen::active) return false;
    if (qEnvironmentVariable("DO_NOT_TRACK") == QLatin1String("1")) return false;
    return PrefStore::shared().value(QStringLiteral("launchAnalytics")) != QJsonValue(false);
}

LaunchAnalytics::Presence LaunchAnalytics::presence(const QString& path) {
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0) return Presence::present;
    return errno == ENOENT ? Presence::absent : Presence::unreadable;
}

LaunchAnalytics::Event LaunchAnalytics::event(const QStringList& paths, bool previous) {
    if (previous) return Event::existing;
    for (const QString& path : paths)
        if (presence(path) != Presence::absent) return Event::existing;
    return Event::first;
}

QString LaunchAnalytics::raw(Event event) {
    return event == Event::first ? QStringLiteral("first_launch") : QStringLiteral("existing_launch");
}

std::optional<LaunchAnalytics::State> LaunchAnalytics::decode(const QByteArray& json) {
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    const QJsonValue event = o.value("event"), sent = o.value("sent");
    if (!sent.isBool()) return std::nullopt;
    if (event == QLatin1String("first_launch")) return State{Event::first, sent.toBool()};
    if (event == QLatin1String("existing_launch")) return State{Event::existing, sent.toBool()};
    return std::nullopt;
}

QByteArray LaunchAnalytics::encode(const State& state) {
    return QJsonDocument(QJsonObject{{"event", raw(state.event)}, {"sent", state.sent}}).toJson(QJsonDocument::Compact);
}

bool LaunchAnalytics::write() const { return state && !file.isEmpty() && store(QString::fromUtf8(encode(*state)), file); }

void LaunchAnalytics::prepare() {
    if (!enabled || prepared) return;
    prepared = true;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        if (auto stored = decode(f.read(4096))) {
            state = stored;
            return;
        }
    }
    const Event decided = presence(file) == Presence::absent ? classify() : Event::existing;
    state = State{decided, false};
    write();
}

QCoro::Task<bool> LaunchAnalytics::attempt() {
    prepare();
    if (!enabled || !state || !write()) co_return false;
    if (state->sent) co_return true;
    const std::optional<QString> id = device();
    if (!id || id->isEmpty()) co_return false;
    if (!co_await send(state->event, *id)) co_return false;
    state->sent = true;
    co_return write();
}

QCoro::Task<void> LaunchAnalytics::loop() {
    running_ = true;
    for (int failures = 0;; ++failures) {
        if (co_await attempt()) break;
        co_await QCoro::sleepFor(std::chrono::seconds(delays.value(std::min(failures, int(delays.size()) - 1), 3600)));
    }
    running_ = false;
}

void LaunchAnalytics::start() {
    prepare();
    if (!enabled || !state || state->sent || running_) return;
    loop();
}
