#pragma once
// A small spinning progress indicator for buttons that start background work.
#include <QTimer>
#include <QWidget>

class BusyIndicator : public QWidget {
public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    void setRunning(bool on);
    QSize sizeHint() const override { return {14, 14}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer tick_;
    int angle_ = 0;
};
