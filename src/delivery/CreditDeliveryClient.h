#pragma once
// The operation requests of a durable cloud operation: status (GET), claim, ack and cancel (POST)
// under "v1/credits/operations/<operation>" of the web host, with the bearer token, 15 s each, never
// from a cache and never following a redirect. Requests run on the calling thread's network manager
// unless the maker hands one in.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

class QNetworkAccessManager;

class CreditDeliveryClient {
public:
    static constexpr qint64 kMaxBody = 4 * 1024 * 1024;

    // A refused reply: its HTTP status; 0 when nothing was sent (address not allowed), the reply was
    // not HTTP or an acknowledgement came back negative; 200 for a body over 4 MiB.
    struct Problem : std::exception {
        int status = 0;
        explicit Problem(int s) : status(s) {}
        const char* what() const noexcept override { return "operation request refused"; }
    };
    // The request never got an answer (no network, time-out, cancelled): the transfer's error code.
    struct TransportError : std::exception {
        int code = 0;
        explicit TransportError(int c) : code(c) {}
        const char* what() const noexcept override { return "operation request failed"; }
    };

    CreditDeliveryClient(QUrl baseURL, QString token, QNetworkAccessManager* session = nullptr);

    // https anywhere; http only to 127.0.0.1 or ::1; never with a user, password, query or fragment.
    static bool allowed(const QUrl& base);
    static QUrl address(const QUrl& base, const QUuid& operation, const QString& action);

    // action empty: the status GET. Returns the reply body or throws Problem / TransportError.
    QCoro::Task<QByteArray> request(QUuid operation, QString action = {}, std::optional<QUuid> delivery = std::nullopt) const;
    // The ack request; succeeds only when the reply's "ok" is true (CreditDecodeError when it has none).
    QCoro::Task<> acknowledge(QUuid operation, QUuid delivery) const;

    const QUrl& baseURL() const { return baseURL_; }

private:
    QUrl baseURL_;
    QString token_;
    QNetworkAccessManager* session_;
};
