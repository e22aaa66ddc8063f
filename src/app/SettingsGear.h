#pragma once
#include <QToolButton>

class LoginItem;

// The gear that ends the screenshot panel's header: the symbol alone, borderless, opening the
// settings menu.
class SettingsGear : public QToolButton {
    Q_OBJECT
public:
    explicit SettingsGear(LoginItem& loginItem, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {26, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
