#pragma once
// Browser sign-in with an authorisation code, a proof key (S256) and a state value. The login page
// returns through the "dovrin" scheme; the callback is checked here and its code exchanged for a token.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class WebLogin {
public:
    struct Outcome {
        enum class Kind { success, failed, cancelled };
        Kind kind = Kind::cancelled;
        QString value;  // the token on success, the user text on failure
        static Outcome success(QString token) { return {Kind::success, std::move(token)}; }
        static Outcome failed(QString message) { return {Kind::failed, std::move(message)}; }
        static Outcome cancelled() { return {}; }
    };
    struct Pkce {
        QString verifier, challenge;
    };

    // One attempt, on the main thread. Never throws. `anchor` is the window the attempt belongs to.
    QCoro::Task<Outcome> start(QWidget* anchor);

    static QUrl loginURL(const QString& state, const QString& challenge);
    // Base64url without padding of `count` bytes from OpenSSL's generator; nothing when the generator
    // fails, so that a predictable value never goes out.
    static std::optional<QString> random(int count);
    static std::optional<Pkce> pkce();
    static QString challengeFor(const QString& verifier);
    // Whether the callback's first "state" item equals `state`.
    static bool carriesState(const QUrl& callback, const QString& state);
    // The callback's code when its first "state" item equals `state` and it has a "code"; else nothing.
    static std::optional<QString> callbackCode(const QUrl& callback, const QString& state);

    static QString deviceName();
    // The secure random source (OpenSSL's); true when it filled the buffer. Replaceable for tests.
    static inline std::function<bool(unsigned char*, int)> randomBytes;
    // The window of the attempt in progress, while it exists.
    QWidget* anchor() const { return anchor_; }

private:
    QPointer<QWidget> anchor_;
};
