#pragma once
#include <QWidget>

#include <functional>

class LoginItem;
class QCheckBox;
class QLabel;
class QPushButton;

// The launch-at-login row of the settings page and of the first-run setup: the switch, an optional
// explanation, the approval note, the last failure and a button to the desktop's login items.
class LoginItemControl : public QWidget {
    Q_OBJECT
public:
    LoginItemControl(LoginItem& item, bool explain, QWidget* parent = nullptr);

    // What the button opens; the desktop's login items by default.
    std::function<void()> openSettings;

    QCheckBox* toggle() const { return toggle_; }
    QLabel* approvalNote() const { return approval_; }
    QLabel* errorNote() const { return error_; }
    QPushButton* settingsButton() const { return button_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void update();

    LoginItem& item_;
    QCheckBox* toggle_;
    QLabel* explain_ = nullptr;
    QLabel* approval_;
    QLabel* error_;
    QPushButton* button_;
};
