#pragma once
// The stand-in's account state: one local test account (no password), one-time sign-in codes bound to
// a device and a proof-key challenge, and the bearer tokens it issued. In memory only: a restart of the
// service signs every client out, as a revoked token would.

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

class Accounts {
public:
    static Accounts &shared();

    // A new one-time code for this device and S256 challenge; valid for 10 minutes.
    QString issueCode(const QString &deviceId, const QString &challenge);

    struct Exchange {
        QString token;   // set on success
        QString reason;  // "invalid_code", "device_mismatch", "bad_verifier" otherwise
    };
    // Any attempt uses the code up, so a code that met a wrong verifier or device is void from then on.
    Exchange exchange(const QString &code, const QString &deviceId, const QString &verifier);

    bool validToken(const QString &token) const { return tokens_.contains(token); }
    // Revokes every issued token; later requests with them get 401 with `reason`.
    void revokeAll(const QString &reason);
    QString revokedReason() const { return revokedReason_; }

    // The profile of the test account; `durable` offers durable operations ("claim_then_ack_v1").
    QJsonObject profile(bool durable) const;
    // Keeps the issued tokens in "tokens.json" in `folder` (0600), so a restarted service knows them.
    void persistIn(const QString &folder);

    // Synthetic web accounts, for addresses at reserved test domains only (nothing leaves memory).
    static bool isTestAddress(const QString &email);
    // A new unconfirmed account and its 6-digit e-mail code; empty when the address is refused or taken.
    QString registerAccount(const QString &email, const QString &password);
    // Confirms the account when `code` is its e-mail code; a wrong code is void from then on.
    bool verify(const QString &email, const QString &code);
    bool passwordMatches(const QString &email, const QString &password) const;
    // A one-time login ticket that /web/finish turns into the "dovrin" callback with a sign-in code.
    QString issueTicket(const QString &deviceId, const QString &state, const QString &challenge);
    struct Callback {
        QString code, state;
    };
    std::optional<Callback> finish(const QString &ticket);
    // The application's callback address "dovrin://auth?code=…&state=…", encoded.
    static QByteArray callbackAddress(const Callback &callback);

private:
    struct WebAccount {
        QByteArray salt, passwordHash;
        QString emailCode;
        bool confirmed = false;
    };
    struct Ticket {
        QString deviceId, state, challenge;
        QDateTime expires;
    };
    QHash<QString, WebAccount> webAccounts_;
    QHash<QString, Ticket> tickets_;

    struct Code {
        QString deviceId, challenge;
        QDateTime expires;
    };
    QHash<QString, Code> codes_;
    QHash<QString, bool> tokens_;
    QString tokenFile_;
    void saveTokens();
    QString revokedReason_ = QStringLiteral("unauthorized");
};
