#pragma once
#include <QWidget>

// The wordmark: the application icon at 24 px beside the name "Vorn Tide" in Typo::logo().
class BrandMark : public QWidget {
    Q_OBJECT
public:
    explicit BrandMark(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
