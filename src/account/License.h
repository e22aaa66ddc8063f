#pragma once
// The account-service client and the account folder: the bearer-token file, the device identity, the
// two locks that guard them, the requests and the denial rule. A namespace of statics; every member is
// safe from any thread.
#include <QJsonObject>
#include <QNetworkRequest>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <mutex>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace License {

// ---- account folder (fixed once per process)
std::optional<QString> testDir();  // DADIDU_DADUZED_ODO, present even when empty
QString dir();
QString tokenFile();
QString deviceFile();

// Lock order: credentialLock may be held while lock is taken, never the reverse; neither is held across
// a network request or an await.
std::mutex& credentialLock();  // the token file
std::mutex& lock();            // the stored denial and the cached device identity

// The trimmed UTF-8 text of a small file of ours; nothing when missing, unreadable, a link, someone
// else's, over 64 KiB, not UTF-8 or blank. A file others could read is narrowed to 0600.
std::optional<QString> read(const QString& path);
// Only printable ASCII without spaces can go into an Authorization header unchanged.
bool usableToken(const QString& token);
// The token file through read(), nothing when the token is not usable; the caller holds credentialLock.
// A token file of ours that cannot hold a token (not text, or characters a header cannot carry) is
// kept aside under a stamped name and the user told why they are signed out.
std::optional<QString> readToken();
// readToken() under credentialLock.
std::optional<QString> storedToken();

QString deviceID();
bool prepareDeviceStorage();
bool save(const QString& token);  // false for a token that is not usable
bool forgetUnlocked();  // caller holds credentialLock
// Moves the token file aside under a stamped name (deletes it when that fails); the new path, or
// nothing. The caller holds credentialLock and tells the user.
std::optional<QString> keepAsideUnlocked();

// ---- denial
struct Denial {
    QString reason;  // the one case: the user must sign in again
    bool operator==(const Denial&) const = default;
};
std::optional<Denial> denied();  // read under lock
void setDenied(std::optional<Denial> denial);  // written under lock

// ---- service addresses
QUrl web();   // CloudHosts::web(): root of the web host, ends with "/"
QUrl base();  // web() + "v1/"
// Plain http is accepted only for loopback hosts.
bool secureEnough(const QUrl& url);
// This thread's network manager for account requests: in-memory only, 15 s transfer time-out set per
// request, no proxy for loopback hosts.
QNetworkAccessManager& session();

// ---- errors and bodies
struct Problem : std::exception {
    int code = 0;  // HTTP status, 0 for a transport failure
    QString reason;
    std::optional<QString> message;
    std::optional<int> retryAfter;
    Problem(int c, QString r, std::optional<QString> m = std::nullopt, std::optional<int> retry = std::nullopt)
        : code(c), reason(std::move(r)), message(std::move(m)), retryAfter(retry) {}
    const char* what() const noexcept override { return "account service problem"; }
};
// A body that is not what the caller expects.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Fail {
    std::optional<QString> reason, error;
    std::optional<int> retryAfter;
    static Fail decode(const QByteArray& body);
};

struct Me {
    std::optional<QString> name;
    QString email;
    std::optional<QStringList> logins;
    std::optional<QString> accountID;            // "account_id"
    std::optional<QJsonObject> capabilities;     // "capabilities"
    static Me decode(const QByteArray& body);  // throws DecodeError without a string "email"
    bool operator==(const Me&) const = default;
};

Problem problem(int status, const QByteArray& body);

// ---- requests
struct Reply {
    int status = 0;
    QByteArray body;
};
// Sends on session(); throws Problem(0, "network", …) when the transfer fails.
QCoro::Task<Reply> send(QNetworkRequest request, QByteArray verb, QByteArray body = {});
// Generic JSON request relative to base(); throws Problem for a status outside 2xx, DecodeError for a
// body that is not a JSON object.
QCoro::Task<QJsonObject> call(QString path, QByteArray method, std::optional<QJsonObject> body, bool auth,
                              std::optional<QString> requestID = std::nullopt);
QCoro::Task<QString> exchange(QString code, QString verifier);
QCoro::Task<Me> me();

// Reports that the service rejected a token. Only 401 acts; with an expected token it acts only while
// that token is still the stored one. The refused token is kept aside, not deleted, and the user told.
void deny(int code, const QString& reason, const std::optional<QString>& expectedToken);

}  // namespace License
