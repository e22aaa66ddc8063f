#pragma once
#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

// The compact search box of a page header: a magnifying glass, the field and, while it holds text, a
// clear button. 220 px wide.
class SearchField : public QWidget {
    Q_OBJECT
public:
    explicit SearchField(const QString& prompt, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* field() const { return field_; }
    QToolButton* clear() const { return clear_; }

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLineEdit* field_;
    QToolButton* clear_;
};
