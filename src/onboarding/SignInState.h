#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// What the sign-in panes show of the account: whether a browser sign-in runs, its last error, whether
// someone is signed in, and how to start a sign-in. The application keeps it in step with the account;
// a render fills it with fixed values.
class SignInState : public QObject {
    Q_OBJECT
public:
    struct Values {
        bool signedIn = false;
        bool signingIn = false;
        std::optional<QString> error;
        bool operator==(const Values&) const = default;
    };
    static SignInState& shared();

    const Values& values() const { return values_; }
    // Assigns and signals only when something differs.
    void set(const Values& values);
    void signIn() { if (start) start(); }

    std::function<void()> start;  // the browser sign-in; returns at once

signals:
    void changed();

private:
    Values values_;
};
