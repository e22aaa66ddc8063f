/*
 * Runs one browser sign-in from random values to token. start() creates a proof key and a state,
 * opens the login page with the state and the key's challenge, and waits for the callback. The
 * callback must bring the same state back before its code is read; that code and the verifier,
 * which the page URL does not contain, are then exchanged through License. Failures along the way
 * become an Outcome with text for the user.
 */
#include "account/WebLogin.h"

#include "account/Account.h"
#include "base/L.h"
#include "account/License.h"
#include "platform/WebAuth.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <QUrlQuery>

#include <openssl/rand.h>

namespace {
QString base64url(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
}  // namespace

// A test's randomBytes takes precedence when set. RAND_bytes reports success as exactly 1, so any
// other result yields nothing.
std::optional<QString> WebLogin::random(int count) {
    QByteArray bytes(count, '\0');
    auto* buffer = reinterpret_cast<unsigned char*>(bytes.data());
    const bool filled = randomBytes ? randomBytes(buffer, count) : RAND_bytes(buffer, count) == 1;
    if (!filled) return std::nullopt;
    return base64url(bytes);
}

// The hash covers the verifier's text, not the random bytes behind it, because the text is what
// the server receives and hashes for comparison.
QString WebLogin::challengeFor(const QString& verifier) {
    return base64url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

// 48 random bytes encode to 64 characters, within the 43 to 128 that the PKCE standard allows for
// a verifier.
std::optional<WebLogin::Pkce> WebLogin::pkce() {
    const auto verifier = random(48);
    if (!verifier) return std::nullopt;
    return Pkce{*verifier, challengeFor(*verifier)};
}

QString WebLogin::deviceName() {
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QStringLiteral("Linux") : host;
}

QUrl WebLogin::loginURL(const QString& state, const QString& challenge) {
    QUrl url = License::web().resolved(QUrl(QStringLiteral("login")));
    const std::pair<const char*, QString> items[] = {{"device_id", License::deviceID()},
                                                     {"device_name", deviceName()},
                                                     {"lang", Lang::current().rawValue()},
                                                     {"state", state},
                                                     {"code_challenge", challenge}};
    // Every reserved character is encoded, so a "+" or "&" inside a value cannot change what the page reads.
    QStringList parts;
    for (const auto& [key, value] : items)
        parts << QLatin1String(key) + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    url.setQuery(parts.join('&'), QUrl::StrictMode);
    return url;
}

namespace {
// The first item with the name decides: if it is empty the result is nothing, even when a later
// duplicate has a value.
std::optional<QString> firstItem(const QUrl& url, const QString& key) {
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        if (name == key) return value.isEmpty() ? std::nullopt : std::optional(value);
    return std::nullopt;
}
}  // namespace

bool WebLogin::carriesState(const QUrl& callback, const QString& state) {
    return firstItem(callback, QStringLiteral("state")) == state;
}

std::optional<QString> WebLogin::callbackCode(const QUrl& callback, const QString& state) {
    if (!carriesState(callback, state)) return std::nullopt;
    return firstItem(callback, QStringLiteral("code"));
}

QCoro::Task<WebLogin::Outcome> WebLogin::start(QWidget* anchor) {
    anchor_ = anchor;
    const auto proof = pkce();
    const auto state = random(16);
    if (!proof || !state) co_return Outcome::failed(L("无法生成安全随机数，请再试一次"));

    const QUrl page = loginURL(*state, proof->challenge);
    if (!License::secureEnough(page)) co_return Outcome::failed(L("登录没成功，请再试一次"));
    const QString expected = *state;
    // The predicate holds its own copy of the state, so it does not depend on this coroutine's
    // locals.
    WebAuth::Belongs ours = [expected](const QUrl& url) { return carriesState(url, expected); };
    const auto callback = co_await WebAuth::authenticate(page, QStringLiteral("dovrin"), std::move(ours));
    if (!callback) co_return Outcome::cancelled();

    const auto code = callbackCode(*callback, *state);
    if (!code) co_return Outcome::failed(L("登录没成功，请再试一次"));
    try {
        co_return Outcome::success(co_await License::exchange(*code, proof->verifier));
    } catch (...) {
        // An exception from the exchange, whether a refusal, a network failure or an unreadable
        // reply, ends here as user text.
        co_return Outcome::failed(Account::message(std::current_exception()));
    }
}
