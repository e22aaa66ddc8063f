/*
 * Provides the shared parts of the account checks: a pass and fail tally, blocking wrappers around
 * asynchronous calls, and the requests of the web login. Requests go through post and send, which
 * reduce an answer to a status and a JSON object; finish and passwordLogin build on them to turn a
 * ticket into a callback code. accountSwitchTest stands apart and works on the credential store,
 * after making sure that it is isolated and empty.
 */
#include "checks/AccountTest.h"

#include "account/Account.h"
#include "account/License.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

#include <cstdio>

namespace AccountTest {

namespace {
QString resolved(const QString& path) {
    // canonicalFilePath resolves symbolic links but is empty for a path that does not exist, in
    // which case the path is only tidied as text.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}
}  // namespace

void check(bool ok, const QString& name) {
    std::printf("%s %s\n", ok ? "✓" : "✗", name.toUtf8().constData());
    std::fflush(stdout);
    if (ok) ++passed;
    else failed << name;
}

// A run in which nothing passed counts as a failure too, so checks that never ran cannot look like
// success.
int status() { return passed >= 1 && failed.isEmpty() ? 0 : 1; }

bool waitDone(std::function<QCoro::Task<>()> body) {
    // Gives a task without a result a dummy value so that wait can run it; success is then simply
    // the absence of an error.
    return !wait<bool>([body]() -> QCoro::Task<bool> {
                co_await body();
                co_return true;
            }).error;
}

Reply send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body) {
    const auto result = wait<License::Reply>([=] { return License::send(request, verb, body); });
    // Without an answer the caller gets a default Reply. An answer whose body is not a JSON object
    // keeps its status and gets an empty object.
    if (!result.value) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(result.value->body);
    return {result.value->status, doc.isObject() ? doc.object() : QJsonObject()};
}

Reply post(const QString& path, const QJsonObject& body) {
    // The path is resolved against the base as a relative URL, so callers pass it without a
    // leading slash, which would replace the base's own path.
    QNetworkRequest request(License::base().resolved(QUrl(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(60000);
    return send(request, "POST", QJsonDocument(body).toJson(QJsonDocument::Compact));
}

QJsonObject WebSession::body(QJsonObject extra) const {
    // insert replaces an existing key, so the session's values win over entries of the same name
    // in extra.
    extra.insert("device_id", device);
    extra.insert("device_name", name);
    extra.insert("state", state);
    extra.insert("code_challenge", challenge);
    return extra;
}

Reply exchange(const QString& code, const QString& device, const QString& verifier) {
    return post(QStringLiteral("auth/exchange"), {{"code", code}, {"device_id", device}, {"code_verifier", verifier}});
}

// Reads code and state from the redirect address in a reply. If the redirect is missing, malformed
// or of another scheme, both stay empty while status and JSON are still returned.
Finished callbackOf(const Reply& reply) {
    Finished out{reply.code, std::nullopt, std::nullopt, reply.json};
    const QJsonValue redirect = reply.json.value("redirect");
    if (!redirect.isString()) return out;
    const QUrl url(redirect.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("dovrin")) return out;
    const auto first = [&](const QString& key) -> std::optional<QString> {
        for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            if (name == key) return value.isEmpty() ? std::nullopt : std::optional(value);
        return std::nullopt;
    };
    out.code = first(QStringLiteral("code"));
    out.state = first(QStringLiteral("state"));
    return out;
}

Finished finish(const QString& ticket) { return callbackOf(post(QStringLiteral("web/finish"), {{"ticket", ticket}})); }

std::optional<QString> passwordLogin(const QString& email, const WebSession& session) {
    const Reply reply = post(QStringLiteral("web/password_login"),
                             session.body({{"email", email}, {"password", password}}));
    const QJsonValue ticket = reply.json.value("ticket");
    if (!ticket.isString()) return std::nullopt;
    const Finished done = finish(ticket.toString());
    // A code is passed on only if the callback carries this session's state; the result can still
    // be empty when the callback had no code.
    if (!done.state || *done.state != session.state) return std::nullopt;
    return done.code;
}

void accountSwitchTest() {
    const QString tokenA = QStringLiteral("fixture-member-one1"), tokenB = QStringLiteral("fixture-member-two2");

    // Only inside a fresh isolated folder and against a loopback service on the named port.
    const QString portText = qEnvironmentVariable("DUZIVO_SWITCH_TEST_PORT");
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // Five digits at most always fit an int, and 0 stands for no usable port. "70000" gets through
    // the pattern but fails the range test below.
    const int port = digits.match(portText).hasMatch() ? portText.toInt() : 0;
    const auto dir = License::testDir();
    if (!dir || !dir->startsWith('/') || port < 1 || port > 65535 || License::web().host() != QLatin1String("127.0.0.1") ||
        License::web().port() != port) {
        check(false, QStringLiteral("缺少隔离目录或本机测试端口"));
        return;
    }
    QString temp = resolved(QDir::tempPath());
    // The closing slash makes the prefix test respect folder borders: with "/tmp/", a folder such
    // as "/tmpother/x" does not match.
    if (!temp.endsWith('/')) temp += '/';
    const QDir folder(License::dir());
    // Hidden and system entries count as well, so a folder with leftover credentials is not taken
    // as fresh.
    const bool fresh = folder.exists() && folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
    if (!resolved(License::dir()).startsWith(temp) || !fresh) {
        check(false, QStringLiteral("需要全新系统临时目录"));
        return;
    }
    // The order matters: the second save makes B the current account and A the previous one that
    // the late refusal names.
    if (!License::save(tokenA) || !License::save(tokenB)) {
        check(false, QStringLiteral("准备合成账户"));
        return;
    }

    // Rule 1: a 401 that arrives late for the old account leaves the new one alone.
    License::deny(401, QStringLiteral("late_rejection_of_previous_account"), tokenA);
    std::optional<QString> stored;
    {
        std::lock_guard credential(License::credentialLock());
        stored = License::read(License::tokenFile());
    }
    const bool noDenial = !License::denied();
    check(stored == tokenB && noDenial, QStringLiteral("旧账户迟到的 401 不清除新账户"));

    // Rule 2: signing out clears the account object and the stored token.
    const License::Me profile = License::Me::decode(R"({"email":"switch-check@example.test"})");
    // A separate Account object, so the shared one is not the object being staged and signed out
    // here.
    Account account;
    account.stage(profile, std::nullopt, std::nullopt);
    waitDone([&account] { return account.signOut(); });
    {
        std::lock_guard credential(License::credentialLock());
        stored = License::read(License::tokenFile());
    }
    check(!account.signedIn() && !account.me() && !stored, QStringLiteral("退出后账户状态已清除"));

    // The width of the list's size type depends on the platform, so the cast makes it match %lld.
    std::printf("== %d 项通过, %lld 项没过\n", passed, static_cast<long long>(failed.size()));
    std::fflush(stdout);
}

}  // namespace AccountTest
