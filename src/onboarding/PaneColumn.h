#pragma once
#include <QWidget>

// The right-hand column of the first-run panes: the surface colour with a 1 px line along its leading
// edge.
class PaneColumn : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};
