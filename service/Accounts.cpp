/*
 * Keeps sign-in state in hash tables and trades one short-lived secret for the next. finish turns
 * a login ticket into a sign-in code, exchange turns a code into a bearer token, and revokeAll
 * empties the token set. Device id and challenge travel with ticket and code, so exchange can
 * check them at the end. Web accounts sit apart: registerAccount, then verify, must succeed before
 * passwordMatches can. Tokens reach disk once persistIn has named a folder.
 */
#include "Accounts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

namespace {
// `bytes` must be a multiple of 4, because the buffer starts uninitialised and is filled in whole
// 32-bit words. The text is twice as long: 24 bytes give 48 digits.
QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toHex());
}

QByteArray passwordHash(const QByteArray &salt, const QString &password)
{
    return QCryptographicHash::hash(salt + password.toUtf8(), QCryptographicHash::Sha256);
}

// The 32-byte digest becomes 43 URL-safe characters without padding, the form the login page
// demands of a challenge.
QString s256(const QString &verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
}

Accounts &Accounts::shared()
{
    static Accounts accounts;
    return accounts;
}

QString Accounts::issueCode(const QString &deviceId, const QString &challenge)
{
    const QString code = randomHex(24);
    codes_.insert(code, {deviceId, challenge, QDateTime::currentDateTimeUtc().addSecs(600)});
    return code;
}

Accounts::Exchange Accounts::exchange(const QString &code, const QString &deviceId, const QString &verifier)
{
    const auto it = codes_.constFind(code);
    if (it == codes_.cend() || it->expires < QDateTime::currentDateTimeUtc()) {
        // Drops an expired entry; for an unknown code this does nothing.
        codes_.remove(code);
        return {{}, QStringLiteral("invalid_code")};
    }
    // Copied first, since removing the entry invalidates the iterator.
    const Code issued = *it;
    codes_.remove(code);
    if (issued.deviceId != deviceId)
        return {{}, QStringLiteral("device_mismatch")};
    if (verifier.isEmpty() || s256(verifier) != issued.challenge)
        return {{}, QStringLiteral("bad_verifier")};
    const QString token = QStringLiteral("vt_") + randomHex(32);
    // The hash serves as a set: validToken looks at the key, not the value.
    tokens_.insert(token, true);
    saveTokens();
    return {token, {}};
}

void Accounts::revokeAll(const QString &reason)
{
    tokens_.clear();
    // Saving the emptied set keeps a restart from bringing revoked tokens back.
    saveTokens();
    revokedReason_ = reason.isEmpty() ? QStringLiteral("unauthorized") : reason;
}

void Accounts::persistIn(const QString &folder)
{
    QDir().mkpath(folder);
    // Set before the read, so a first run without a file still saves here later. Loaded tokens
    // join those already in memory, and unparsable JSON adds none.
    tokenFile_ = folder + QStringLiteral("/tokens.json");
    QFile f(tokenFile_);
    if (!f.open(QIODevice::ReadOnly))
        return;
    for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).array())
        if (v.isString())
            tokens_.insert(v.toString(), true);
}

void Accounts::saveTokens()
{
    if (tokenFile_.isEmpty())
        return;
    // QSaveFile replaces the old file at commit, so a write that fails midway leaves the previous
    // list intact.
    QSaveFile f(tokenFile_);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(QJsonDocument(QJsonArray::fromStringList(tokens_.keys())).toJson(QJsonDocument::Compact));
    f.commit();
}

QJsonObject Accounts::profile(bool durable) const
{
    return {{"email", "tester@vorntide.test"},
            {"name", "Test User"},
            {"logins", QJsonArray{"email"}},
            {"account_id", "local-test-account"},
            {"capabilities",
             QJsonObject{{"durable_delivery_v1", durable},
                         {"result_protocol", "claim_then_ack_v1"},
                         {"output_language_v1", true},
                         {"output_languages", QJsonArray{"zh-Hans", "zh-Hant", "en", "fr", "es", "de", "ja", "ko", "pt", "it"}}}}};
}

bool Accounts::isTestAddress(const QString &email)
{
    const qsizetype at = email.lastIndexOf('@');
    // Refuses a missing @ (-1) and an empty local part (0).
    if (at < 1 || email.size() > 254)
        return false;
    const QString domain = email.mid(at + 1).toLower();
    static const QStringList reserved{"example.com", "example.net", "example.org"};
    return domain.endsWith(QLatin1String(".test")) || domain.endsWith(QLatin1String(".example")) || reserved.contains(domain);
}

QString Accounts::registerAccount(const QString &email, const QString &password)
{
    const QString key = email.toLower();
    if (!isTestAddress(email) || password.isEmpty() || webAccounts_.contains(key))
        return {};
    WebAccount account;
    account.salt = QByteArray::fromHex(randomHex(16).toLatin1());
    account.passwordHash = passwordHash(account.salt, password);
    // Drawn from 0 to 999999 and zero-padded, so 42 becomes 000042.
    account.emailCode = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    webAccounts_.insert(key, account);
    return account.emailCode;
}

bool Accounts::verify(const QString &email, const QString &code)
{
    const auto it = webAccounts_.find(email.toLower());
    if (it == webAccounts_.end() || it->emailCode.isEmpty())
        return false;
    const bool ok = !code.isEmpty() && code == it->emailCode;
    // Cleared on either outcome, so a second call returns false even with the right code, while
    // `confirmed` stays set once earned.
    it->emailCode.clear();
    it->confirmed = it->confirmed || ok;
    return ok;
}

bool Accounts::passwordMatches(const QString &email, const QString &password) const
{
    const auto it = webAccounts_.constFind(email.toLower());
    return it != webAccounts_.cend() && it->confirmed && passwordHash(it->salt, password) == it->passwordHash;
}

QString Accounts::issueTicket(const QString &deviceId, const QString &state, const QString &challenge)
{
    const QString ticket = randomHex(24);
    tickets_.insert(ticket, {deviceId, state, challenge, QDateTime::currentDateTimeUtc().addSecs(600)});
    return ticket;
}

std::optional<Accounts::Callback> Accounts::finish(const QString &ticket)
{
    const auto it = tickets_.constFind(ticket);
    if (it == tickets_.cend())
        return std::nullopt;
    const Ticket issued = *it;
    // Removed before the expiry check, so a late ticket is used up too. The code issued below gets
    // its own fresh ten minutes.
    tickets_.remove(ticket);
    if (issued.expires < QDateTime::currentDateTimeUtc())
        return std::nullopt;
    return Callback{issueCode(issued.deviceId, issued.challenge), issued.state};
}

QByteArray Accounts::callbackAddress(const Callback &callback)
{
    QUrl url(QStringLiteral("dovrin://auth"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("code"), callback.code);
    // Encoded beforehand because QUrlQuery leaves a plus sign as it is, and many readers take that
    // for a space; here it goes out as %2B.
    query.addQueryItem(QStringLiteral("state"), QString::fromLatin1(QUrl::toPercentEncoding(callback.state)));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url.toEncoded();
}
