#include "Accounts.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRandomGenerator>

namespace {
QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toHex());
}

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
        codes_.remove(code);
        return {{}, QStringLiteral("invalid_code")};
    }
    const Code issued = *it;
    codes_.remove(code);
    if (issued.deviceId != deviceId)
        return {{}, QStringLiteral("device_mismatch")};
    if (verifier.isEmpty() || s256(verifier) != issued.challenge)
        return {{}, QStringLiteral("bad_verifier")};
    const QString token = QStringLiteral("vt_") + randomHex(32);
    tokens_.insert(token, true);
    return {token, {}};
}

void Accounts::revokeAll(const QString &reason)
{
    tokens_.clear();
    revokedReason_ = reason.isEmpty() ? QStringLiteral("unauthorized") : reason;
}

QJsonObject Accounts::profile() const
{
    return {{"email", "tester@vorntide.test"},
            {"name", "Test User"},
            {"logins", QJsonArray{"email"}},
            {"account_id", "local-test-account"},
            {"capabilities",
             QJsonObject{{"durable_delivery_v1", false},
                         {"output_language_v1", true},
                         {"output_languages", QJsonArray{"zh-Hans", "zh-Hant", "en", "fr", "es", "de", "ja", "ko", "pt", "it"}}}}};
}
