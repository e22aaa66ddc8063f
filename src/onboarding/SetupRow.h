#pragma once
#include <QWidget>

#include <functional>

// One warning row of the setup banner: the warning symbol, the sentence and a small fix button.
class SetupRow : public QWidget {
    Q_OBJECT
public:
    SetupRow(const QString& text, const QString& button, std::function<void()> action, QWidget* parent = nullptr);
    QString text() const { return text_; }

private:
    QString text_;
};
