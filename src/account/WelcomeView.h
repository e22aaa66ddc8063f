#pragma once
// The sign-in prompt of the account window: why sign-in is needed, the sign-in button with its
// progress, the last sign-in error and the note about the browser window.
#include <QWidget>

#include <functional>

class Account;
class QLabel;
class PrimaryButton;
class QuietButton;

class WelcomeView : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeView(Account& account, QWidget* parent = nullptr);

    // Title and subtitle for the account's denial (no subtitle: empty).
    static std::pair<QString, QString> heading(const Account& account);

    // Opens the help window; the button is hidden while nothing provides it.
    static inline std::function<void()> openHelp;

private:
    void update_();
    Account& account_;
    QLabel* title_;
    QLabel* subtitle_;
    PrimaryButton* button_;
    QLabel* error_;
    QuietButton* help_;
};
