#pragma once
// The account check modes and their shared toolkit: a check-line printer with process-wide counters,
// a blocking wait that keeps the main event loop turning, a blocking JSON exchange with the account
// service, and the sign-in request helpers. Main thread only; nothing here throws.
#include <QJsonObject>
#include <QNetworkRequest>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <functional>
#include <optional>

namespace AccountTest {

inline int passed = 0;
inline QStringList failed;
// The synthetic accounts' password: random per run, kept in memory for that run's logins.
inline QString password;

// Prints "✓ name" or "✗ name" and counts it.
void check(bool ok, const QString& name);
// The mode's status: 0 when at least one check passed and none failed, else 1.
int status();

template <typename T>
struct Result {
    std::optional<T> value;
    std::exception_ptr error;
};

// Runs `body` as a task on the main thread and turns the event loop in 0.05 s slices until it ends.
template <typename T>
Result<T> wait(std::function<QCoro::Task<T>()> body) {
    Result<T> result;
    bool done = false;
    [](std::function<QCoro::Task<T>()> body, Result<T>& result, bool& done) -> QCoro::Task<> {
        try {
            result.value.emplace(co_await body());
        } catch (...) {
            result.error = std::current_exception();
        }
        done = true;
    }(std::move(body), result, done);
    while (!done) {
        QEventLoop slice;
        QTimer::singleShot(50, &slice, &QEventLoop::quit);
        slice.exec();
    }
    return result;
}
// The same for a task without a value.
bool waitDone(std::function<QCoro::Task<>()> body);

struct Reply {
    int code = 0;  // HTTP status, 0 when no reply came
    QJsonObject json;  // the body when it is a JSON object, else empty
};
Reply send(const QNetworkRequest& request, const QByteArray& verb, const QByteArray& body);
// POST of a JSON body to a path under License::base(), 60 s, no bearer token.
Reply post(const QString& path, const QJsonObject& body);

struct WebSession {
    QString device, name, state, verifier, challenge;
    QJsonObject body(QJsonObject extra) const;
};

Reply exchange(const QString& code, const QString& device, const QString& verifier);

struct Finished {
    int status = 0;
    std::optional<QString> code, state;
    QJsonObject json;
};
// The callback of a redirect address: code and state only for the "dovrin" scheme.
Finished callbackOf(const Reply& reply);
Finished finish(const QString& ticket);
std::optional<QString> passwordLogin(const QString& email, const WebSession& session);

// --account-switch-test
void accountSwitchTest();
// --account-test: the web sign-in protocol against the loopback stand-in. 2 (silent) for any other host.
int run();

}  // namespace AccountTest
