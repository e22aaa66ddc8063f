#pragma once
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// One group of the settings form: a header, a card of rows split by hairlines, and an optional
// footer under the card.
class SettingsSection : public QWidget {
    Q_OBJECT
public:
    SettingsSection(const QString& title, QWidget* parent = nullptr);

    // A row with the label on the left and the control on the right; returns the row.
    QWidget* addRow(const QString& label, QWidget* control);
    // A row the control fills alone.
    QWidget* addWide(QWidget* control);
    QLabel* footer();

private:
    QWidget* card_;
    QVBoxLayout* rows_;
    QLabel* footer_ = nullptr;
};
