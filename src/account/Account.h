#pragma once
// The observable account state of the application (main thread): signed in or not, the profile, what
// went wrong last, the browser sign-in and the sign-in gate used before cloud work.
#include "account/License.h"
#include "account/WebLogin.h"
#include "net/CreditRuntimeContext.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

class Account : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool signingIn READ signingIn NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
public:
    enum class Screen { login };
    using Clock = std::chrono::steady_clock;

    Account();
    static Account& shared();

    Screen screen() const { return screen_; }
    const std::optional<License::Me>& me() const { return me_; }
    bool signedIn() const { return signedIn_; }
    const std::optional<License::Denial>& denial() const { return denial_; }
    const std::optional<QString>& problem() const { return problem_; }
    bool loading() const { return loading_; }
    bool signingIn() const { return signingIn_; }
    const std::optional<QString>& loginError() const { return loginError_; }
    // Whether the gate lets the user use the features that need an account.
    bool allowed() const { return signedIn_; }
    quint64 accountEpoch() const { return epoch_; }
    // The values a durable cloud operation runs against, built afresh from the signed-in profile and
    // the stored token; nothing when the account or the service does not offer durable operations.
    // `recording` tells a new capture from a read-back of saved results; both get the same values.
    std::optional<CreditRuntimeContext> creditContext(bool recording) const;

    QCoro::Task<> refresh();
    void denied(const License::Denial& denial);
    void show(Screen screen);
    void gate();
    void signIn();
    QCoro::Task<> signOut();
    // Puts the object into a state in one step (checks and demos).
    void stage(std::optional<License::Me> me, std::optional<License::Denial> denial, std::optional<QString> loginError);

    // The user text for an error thrown by the account requests.
    static QString message(std::exception_ptr error);

    // What the application provides; the defaults do nothing, as in check and render modes.
    std::function<void()> requireLogin = [] {};
    std::function<bool()> offlineConfirmed = [] { return false; };
    std::function<void(const QString&)> toast = [](const QString&) {};
    std::function<bool()> onboardingVisible = [] { return false; };
    std::function<void()> onboardingLoggedIn = [] {};
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
    // The folder the result journals live in; nothing until the application says.
    std::function<std::optional<QString>()> journalRoot = [] { return std::optional<QString>(); };
    QPointer<QWidget> loginAnchor;
    WebLogin web;

signals:
    void changed();

private:
    QCoro::Task<> adopt(QString token);
    template <typename T>
    void set(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        emit changed();
    }

    Screen screen_ = Screen::login;
    std::optional<License::Me> me_;
    bool signedIn_ = false;
    std::optional<License::Denial> denial_;
    std::optional<QString> problem_;
    bool loading_ = false;
    bool signingIn_ = false;
    std::optional<QString> loginError_;
    quint64 epoch_ = 0;
    std::optional<Clock::time_point> lastGate_;
};
