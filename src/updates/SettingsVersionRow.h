#pragma once
#include <QWidget>

class AppUpdates;
class QLabel;
class QPushButton;

// The settings page's version row: "版本 <version>" and the two update actions. The check button
// follows AppUpdates::canCheck.
class SettingsVersionRow : public QWidget {
    Q_OBJECT
public:
    SettingsVersionRow(const QString& version, AppUpdates& updates, QWidget* parent = nullptr);

    QPushButton* checkButton() const { return check_; }
    QPushButton* historyButton() const { return history_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    QLabel* label_;
    QPushButton* check_;
    QPushButton* history_;
};
