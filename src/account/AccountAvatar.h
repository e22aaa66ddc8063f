#pragma once
// A small initial-letter badge for the signed-in identity.
#include <QWidget>

#include <optional>

class AccountAvatar : public QWidget {
public:
    AccountAvatar(std::optional<QString> name, QString email, QWidget* parent = nullptr);
    // The badge text: the first character of the name (or, without one, the e-mail address), upper-cased.
    static QString initial(const std::optional<QString>& name, const QString& email);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
};
