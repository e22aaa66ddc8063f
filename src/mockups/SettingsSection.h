#pragma once
#include <QWidget>

class QVBoxLayout;

// One section of a grouped settings form: its header above a rounded card that holds the rows,
// with the form's own margins around both.
class SettingsSection : public QWidget {
public:
    explicit SettingsSection(const QString& header, QWidget* parent = nullptr);
    void add(QWidget* row);

private:
    QWidget* card_;
    QVBoxLayout* rows_;
};
