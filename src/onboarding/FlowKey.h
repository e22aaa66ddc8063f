#pragma once
#include <QWidget>

// A key cap showing a trigger-key label ("Alt", "Fn 或 Alt").
class FlowKey : public QWidget {
    Q_OBJECT
public:
    explicit FlowKey(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QString label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
};
